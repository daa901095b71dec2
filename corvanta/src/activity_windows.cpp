#include "corvanta/src/activity_windows.h"

#include <atomic>

#include "corvanta/src/host_sinks.h"

namespace corvanta {

namespace {

constexpr const char* kActivityMark = "1";

std::atomic<CorvantaWindow> receive_activity_window{0};
std::atomic<CorvantaWindow> send_activity_window{0};

}  // namespace

CorvantaWindow ReceiveActivityWindow() {
  return receive_activity_window.load();
}
CorvantaWindow SendActivityWindow() {
  return send_activity_window.load();
}

void SetActivityWindows(CorvantaWindow receive, CorvantaWindow send) {
  receive_activity_window = receive;
  send_activity_window = send;
}

void MarkReceiveActivity() {
  SetHostWindowText(ReceiveActivityWindow(), kActivityMark);
}
void MarkSendActivity() {
  SetHostWindowText(SendActivityWindow(), kActivityMark);
}

}  // namespace corvanta
