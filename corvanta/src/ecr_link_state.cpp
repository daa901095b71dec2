#include "corvanta/src/ecr_link_state.h"

#include <atomic>
#include <mutex>

namespace corvanta {

namespace {

std::atomic<CorvantaWindow> refresh_window{0};

// The three fields change together, so that a reader never sees two responses mixed.
struct LastAccepted {
  std::mutex mutex;
  EcrFields fields;
};

LastAccepted& Last() {
  static LastAccepted last;
  return last;
}

}  // namespace

CorvantaWindow RefreshWindow() {
  return refresh_window.load();
}

void SetRefreshWindow(CorvantaWindow window) {
  refresh_window = window;
}

EcrFields LastAcceptedEcrFields() {
  LastAccepted& last = Last();
  std::lock_guard lock(last.mutex);
  return last.fields;
}

void KeepAcceptedEcrFields(const EcrResponse& response) {
  LastAccepted& last = Last();
  std::lock_guard lock(last.mutex);
  last.fields = {response.status, response.flags, response.third_field};
}

}  // namespace corvanta
