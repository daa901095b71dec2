// The polling loop with everything real around it but the window: Corvanta on a pseudo-terminal as
// COM1, the real key dispatch, and a fake service window that notes what the loop asks of it. Key
// events and key states go through the recorder, with scripted key states, unless a test gives
// another keyboard-input backend.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "keyboards/frames/display_line_frame.h"
#include "platform/keyboard/recorder.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "service/key_engine/tests/key_event_trace.h"
#include "service/polling_loop/polling_loop.h"
#include "testing/pty_port.h"

namespace dravost {

class FakeServiceWindow : public ServiceWindowControl {
 public:
  void Hide() override { calls_.push_back("hide"); }
  void ShowNormal() override { calls_.push_back("show normal"); }

  std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }

 private:
  std::vector<std::string> calls_;
};

// The echo of a dispatched RMX key on its keyboard's display.
inline std::string Echo(std::string_view entry, std::string_view number) {
  return *keyboards::DisplayLineFrame(0, entry) +
         *keyboards::DisplayLineFrame(1, "KEY -" + std::string(number));
}

class PollingLoopTest : public ::testing::Test {
 protected:
  explicit PollingLoopTest(std::unique_ptr<platform::KeyboardInput> input = nullptr)
      : own_input_(std::move(input)) {}

  ~PollingLoopTest() override {
    for (int16_t port = 1; port <= 20; ++port) {
      if (ports_.PortOpen(port)) {
        corvanta_.ClosePort(port);
      }
    }
  }

  // Sets the models' port and enables them, opens their ports as the service does at start and
  // drops the greeting.
  void OpenPorts(std::initializer_list<std::pair<int, int16_t>> model_ports) {
    for (auto [model, port] : model_ports) {
      ports_.SetPortOfModel(model, port);
      ports_.EnableModel(model);
    }
    ports_.OpenKeyboardPorts();
    com1_.SentUntilNow();
  }

  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      loop_.PollTick();
    }
  }

  // The keystrokes played since the last call.
  std::string TakeTrace() {
    std::string trace = KeyEventTrace(recorder_.Events());
    recorder_.ClearEvents();
    return trace;
  }

  quorvant::testing::PtyPort com1_{1};
  corvanta::CorvantaLibrary corvanta_;
  platform::ScriptedMessageBox boxes_;
  // What runs where the display writes and the dispatch let window events run.
  std::function<void()> window_events_ = [] {};
  KeyboardPorts ports_{corvanta_, boxes_, [this] { window_events_(); }};
  platform::Recorder recorder_{platform::KeepEvents::kYes};
  std::unique_ptr<platform::KeyboardInput> own_input_;
  platform::KeyboardInput& input_ = own_input_ != nullptr ? *own_input_ : recorder_;
  KeyEngine engine_{input_};
  KeyDispatch dispatch_{engine_, ports_, [this] { window_events_(); }};
  FakeServiceWindow window_;
  PollingLoop loop_{ports_, dispatch_, input_, window_};
};

}  // namespace dravost
