// One run of Velmora for a test, wired as the program wires it.
//
// It has a settings store and a keyboard line (a pseudo-terminal as COM1) of its own, scripted
// message boxes and file dialogs, and a process list and service manager that the test sets.
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/velmora/velmora.h"
#include "platform/file_dialog/testing/scripted_file_dialog.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "platform/process_list/testing/fake_process_list.h"
#include "platform/service_manager/testing/fake_service_manager_client.h"
#include "testing/pty_port.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"

namespace velmora::testing {

class VelmoraScene {
 public:
  // SERVICE_STOP_WAIT is how long Main waits for the service's process to end.
  explicit VelmoraScene(
      std::chrono::milliseconds service_stop_wait = std::chrono::milliseconds(300));
  ~VelmoraScene();

  Velmora& Program() { return *velmora_; }
  ModuleState& State() { return velmora_->State(); }
  quorvant::testing::PtyPort& Keyboard() { return keyboard_; }
  const std::filesystem::path& Folder() const { return folder_.Path(); }

  // Shows the editor of MODEL, as Main does once the model is chosen.
  KeyMapEditor& Open(KeyboardModel model);
  KeyMapEditor& Editor() { return *velmora_->Editor(); }

  // A control of the editor by its object name.
  template <typename Control>
  Control& Find(const QString& name) {
    Control* control = Editor().findChild<Control*>(name);
    if (control == nullptr) {
      throw std::runtime_error("no control " + name.toStdString());
    }
    return *control;
  }
  KeyButtonControl& Key(int index) {
    return Find<KeyButtonControl>(QString("Command1_%1").arg(index));
  }

  // A value of the model's settings section; nothing when it is missing.
  void Set(KeyboardModel model, std::string_view name, const std::string& text);
  std::optional<std::string> Setting(KeyboardModel model, std::string_view name);

  // Everything the keyboard has received so far.
  std::string Received() { return keyboard_.SentUntilNow(); }

  platform::ScriptedMessageBox boxes;
  platform::ScriptedFileDialog files;
  platform::FakeProcessList processes;
  platform::FakeServiceManagerClient manager;

 private:
  quorvant::testing::ScratchFolder folder_;
  quorvant::testing::ScopedEnvironment store_;
  quorvant::testing::PtyPort keyboard_{1};
  std::unique_ptr<Velmora> velmora_;
};

// Runs ACTION on the next modal dialog once it is open, from inside its own event loop.
void WhenModal(std::function<void(QWidget& dialog)> action);

// A click on a key button with a mouse button and keys, as the user makes it.
void Click(QWidget& button, Qt::MouseButton mouse_button = Qt::LeftButton,
           Qt::KeyboardModifiers keys = Qt::NoModifier);

// The memory-write frame for ADDRESS and VALUE, as the keyboard receives it.
std::string MemoryWrite(int address, int value);

}  // namespace velmora::testing
