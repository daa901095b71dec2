#include "corvanta/src/host_sinks.h"

#include <mutex>
#include <string>

#include "corvanta/src/message_box_line.h"

namespace corvanta {

namespace {

// One registered sink: the host's function and the context it is called with.
template <typename Function>
struct Sink {
  Function function = nullptr;
  void* context = nullptr;
};

// The registered sinks. A sink is called outside the lock, so that it may register another.
struct HostSinks {
  std::mutex mutex;
  Sink<CorvantaWindowTextSink> window_text;
  Sink<CorvantaPostMessageSink> post_message;
  Sink<CorvantaMessageBoxSink> message_box;
};

// Never destroyed: poll threads may still set a window's text while the process ends.
HostSinks& Sinks() {
  static HostSinks* sinks = new HostSinks;
  return *sinks;
}

template <typename Function>
Sink<Function> Registered(Sink<Function> HostSinks::*member) {
  HostSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  return sinks.*member;
}

template <typename Function>
void Register(Sink<Function> HostSinks::*member, Function function, void* context) {
  HostSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.*member = {function, function != nullptr ? context : nullptr};
}

}  // namespace

bool SetHostWindowText(CorvantaWindow window, const char* text) {
  if (window == 0) {
    return false;
  }
  Sink sink = Registered(&HostSinks::window_text);
  if (sink.function == nullptr) {
    return false;
  }
  sink.function(sink.context, window, text);
  return true;
}

int32_t PostHostMessage(CorvantaWindow window, uint32_t message, uintptr_t wparam,
                        intptr_t lparam) {
  Sink sink = Registered(&HostSinks::post_message);
  return sink.function != nullptr ? sink.function(sink.context, window, message, wparam, lparam)
                                  : 0;
}

void ShowHostMessageBox(std::string_view text, std::string_view caption, uint32_t code_page) {
  Sink sink = Registered(&HostSinks::message_box);
  if (sink.function == nullptr) {
    WriteMessageBoxLine(text, caption, code_page);
    return;
  }
  std::string zero_terminated_text(text);
  std::string zero_terminated_caption(caption);
  sink.function(sink.context, zero_terminated_text.c_str(), zero_terminated_caption.c_str(),
                code_page);
}

}  // namespace corvanta

extern "C" {

void CorvantaSetWindowTextSink(CorvantaWindowTextSink sink, void* context) {
  corvanta::Register(&corvanta::HostSinks::window_text, sink, context);
}

void CorvantaSetPostMessageSink(CorvantaPostMessageSink sink, void* context) {
  corvanta::Register(&corvanta::HostSinks::post_message, sink, context);
}

void CorvantaSetMessageBoxSink(CorvantaMessageBoxSink sink, void* context) {
  corvanta::Register(&corvanta::HostSinks::message_box, sink, context);
}

}  // extern "C"
