#include "corvanta/src/host_sinks.h"

#include <condition_variable>
#include <cstdint>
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

// A kind of sink: the one registered and the calls under way, counted apart for the sinks that it
// replaced, which their replacement waits for.
template <typename Function>
struct SinkEntry {
  Sink<Function> sink;
  uint64_t registrations = 0;
  int calls = 0;
  int replaced_calls = 0;
};

// The registered sinks. A sink is called outside the lock, so that it may register another.
struct HostSinks {
  std::mutex mutex;
  std::condition_variable replaced_call_ended;
  SinkEntry<CorvantaWindowTextSink> window_text;
  SinkEntry<CorvantaPostMessageSink> post_message;
  SinkEntry<CorvantaMessageBoxSink> message_box;
};

// Never destroyed: poll threads may still set a window's text while the process ends.
HostSinks& Sinks() {
  static HostSinks* sinks = new HostSinks;
  return *sinks;
}

// The calls into a kind of sink under way on this thread, which a registration from inside one of
// them must not wait for.
template <typename Function>
int& CallsOnThisThread() {
  thread_local int calls = 0;
  return calls;
}

// A call into the sink registered when it began, counted while it is under way.
template <typename Function>
class SinkCall {
 public:
  explicit SinkCall(SinkEntry<Function> HostSinks::*member) : member_(member) {
    HostSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    SinkEntry<Function>& entry = sinks.*member_;
    sink_ = entry.sink;
    registration_ = entry.registrations;
    if (sink_.function != nullptr) {
      ++entry.calls;
      ++CallsOnThisThread<Function>();
    }
  }

  ~SinkCall() {
    if (sink_.function == nullptr) {
      return;
    }
    HostSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    SinkEntry<Function>& entry = sinks.*member_;
    --CallsOnThisThread<Function>();
    if (registration_ == entry.registrations) {
      --entry.calls;
    } else {
      --entry.replaced_calls;
      sinks.replaced_call_ended.notify_all();
    }
  }

  SinkCall(const SinkCall&) = delete;
  SinkCall& operator=(const SinkCall&) = delete;

  const Sink<Function>& Registered() const { return sink_; }

 private:
  SinkEntry<Function> HostSinks::*member_;
  Sink<Function> sink_;
  uint64_t registration_ = 0;
};

// Returns once no other thread is inside the sink replaced, so that the host may free its context:
// a stop does not wait for the poll threads, which may be calling it.
template <typename Function>
void Register(SinkEntry<Function> HostSinks::*member, Function function, void* context) {
  HostSinks& sinks = Sinks();
  std::unique_lock lock(sinks.mutex);
  SinkEntry<Function>& entry = sinks.*member;
  entry.sink = {function, function != nullptr ? context : nullptr};
  ++entry.registrations;
  entry.replaced_calls += entry.calls;
  entry.calls = 0;
  sinks.replaced_call_ended.wait(
      lock, [&] { return entry.replaced_calls <= CallsOnThisThread<Function>(); });
}

}  // namespace

bool SetHostWindowText(CorvantaWindow window, const char* text) {
  if (window == 0) {
    return false;
  }
  SinkCall call(&HostSinks::window_text);
  const Sink<CorvantaWindowTextSink>& sink = call.Registered();
  if (sink.function == nullptr) {
    return false;
  }
  sink.function(sink.context, window, text);
  return true;
}

int32_t PostHostMessage(CorvantaWindow window, uint32_t message, uintptr_t wparam,
                        intptr_t lparam) {
  SinkCall call(&HostSinks::post_message);
  const Sink<CorvantaPostMessageSink>& sink = call.Registered();
  return sink.function != nullptr ? sink.function(sink.context, window, message, wparam, lparam)
                                  : 0;
}

void ShowHostMessageBox(std::string_view text, std::string_view caption, uint32_t code_page) {
  SinkCall call(&HostSinks::message_box);
  const Sink<CorvantaMessageBoxSink>& sink = call.Registered();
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
