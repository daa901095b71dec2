// The dispatch with everything real around it but the keystrokes.
//
// Corvanta runs on a pseudo-terminal as COM1, with the recorder as the keyboard input, scripted
// message boxes, and a temporary folder for key-map files and programs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/keyboard/recorder.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/key_engine/tests/key_event_trace.h"
#include "testing/pty_port.h"
#include "testing/scratch_folder.h"

namespace dravost {

class KeyDispatchTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (ports_.PortOpen(1)) {
      corvanta_.ClosePort(1);
    }
  }

  // Opens COM1 for the models given, as the service does at start, and drops the greeting.
  void OpenCom1(std::initializer_list<int> models) {
    for (int model : models) {
      ports_.SetPortOfModel(model, 1);
      ports_.EnableModel(model);
    }
    ports_.OpenKeyboardPorts();
    com1_.SentUntilNow();
  }

  // Dispatches the frame text and gives the keystrokes it played.
  std::string Dispatch(std::string_view code_text, int model) {
    recorder_.ClearEvents();
    dispatch_.DispatchKeyCode(code_text, model);
    return KeyEventTrace(recorder_.Events());
  }

  quorvant::testing::ScratchFolder scratch_;
  const std::filesystem::path& dir_ = scratch_.Path();
  quorvant::testing::PtyPort com1_{1};
  corvanta::CorvantaLibrary corvanta_;
  platform::ScriptedMessageBox boxes_;
  KeyboardPorts ports_{corvanta_, boxes_};
  platform::Recorder recorder_{platform::KeepEvents::kYes};
  KeyEngine engine_{recorder_};
  int window_event_runs_ = 0;
  KeyDispatch dispatch_{engine_, ports_, [this] { ++window_event_runs_; }};
};

}  // namespace dravost
