#include "corvanta/src/host_sinks.h"

#include <mutex>

namespace corvanta {

namespace {

// The registered sinks. A sink is called outside the lock, so that it may register another.
struct HostSinks {
  std::mutex mutex;
  CorvantaWindowTextSink window_text = nullptr;
  void* window_text_context = nullptr;
  CorvantaPostMessageSink post_message = nullptr;
  void* post_message_context = nullptr;
};

HostSinks& Sinks() {
  static HostSinks sinks;
  return sinks;
}

}  // namespace

void SetHostWindowText(CorvantaWindow window, const char* text) {
  if (window == 0) {
    return;
  }
  HostSinks& sinks = Sinks();
  CorvantaWindowTextSink sink;
  void* context;
  {
    std::lock_guard lock(sinks.mutex);
    sink = sinks.window_text;
    context = sinks.window_text_context;
  }
  if (sink != nullptr) {
    sink(context, window, text);
  }
}

int32_t PostHostMessage(CorvantaWindow window, uint32_t message, uintptr_t wparam,
                        intptr_t lparam) {
  HostSinks& sinks = Sinks();
  CorvantaPostMessageSink sink;
  void* context;
  {
    std::lock_guard lock(sinks.mutex);
    sink = sinks.post_message;
    context = sinks.post_message_context;
  }
  return sink != nullptr ? sink(context, window, message, wparam, lparam) : 0;
}

}  // namespace corvanta

extern "C" {

void CorvantaSetWindowTextSink(CorvantaWindowTextSink sink, void* context) {
  corvanta::HostSinks& sinks = corvanta::Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.window_text = sink;
  sinks.window_text_context = sink != nullptr ? context : nullptr;
}

void CorvantaSetPostMessageSink(CorvantaPostMessageSink sink, void* context) {
  corvanta::HostSinks& sinks = corvanta::Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.post_message = sink;
  sinks.post_message_context = sink != nullptr ? context : nullptr;
}

}  // extern "C"
