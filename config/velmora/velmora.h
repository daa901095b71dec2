// Velmora, the configuration program: its module state and routines, and Main, its start-up. Main
// asks the keyboard service to stop when its process runs, lets the user choose the keyboard model,
// waits, with a notice on screen, for the service to let that model's port go, opens the model's
// editor and runs the receive loop, which echoes pressed keys, until the editor closes. Closing the
// editor starts the service again.
#pragma once

#include <QApplication>
#include <chrono>
#include <functional>
#include <memory>

#include "config/editors/key_map_editor.h"
#include "config/key_selection/key_selection.h"
#include "config/keyboard_link/keyboard_link.h"
#include "config/memory_writer/keyboard_memory_writer.h"
#include "config/module_state/module_state.h"
#include "config/service_control/keyboard_service_control.h"
#include "corvanta/client/corvanta_library.h"
#include "platform/file_dialog/file_dialog.h"
#include "platform/message_box/message_box.h"
#include "platform/process_list/process_list.h"
#include "platform/service_manager/service_manager_client.h"

namespace velmora {

// What a test or a scripted run puts in place of the user's desktop; null takes the real one.
struct VelmoraSeams {
  platform::MessageBox* message_box = nullptr;
  platform::FileDialog* file_dialog = nullptr;
  platform::ProcessList* processes = nullptr;
  platform::ServiceManagerClient* service_manager = nullptr;
  // How long Main waits at most for the service to let the port go after asking it to stop.
  std::chrono::milliseconds service_stop_wait{std::chrono::seconds(10)};
};

class Velmora {
 public:
  explicit Velmora(const VelmoraSeams& seams = {});
  ~Velmora();

  // The start-up: returns when the editor has closed, or, when the service's process still runs
  // and there is no receive loop, once the editor is shown.
  void Main();

  // Shows the editor of KeyboardType after its load step.
  KeyMapEditor& ShowEditor();

  ModuleState& State() { return state_; }
  // The editor, once shown.
  KeyMapEditor* Editor() { return editor_.get(); }

 private:
  // Shows a notice and lets the window events run until the service no longer keeps PORT or the
  // DEADLINE has come.
  void WaitForServiceToLetGo(std::chrono::steady_clock::time_point deadline, int16_t port);

  VelmoraSeams seams_;
  std::unique_ptr<platform::MessageBox> session_boxes_;
  std::unique_ptr<platform::FileDialog> session_dialog_;
  std::unique_ptr<platform::ProcessList> proc_processes_;
  std::unique_ptr<platform::ServiceManagerClient> systemctl_;
  platform::MessageBox& message_box_;
  platform::FileDialog& common_dialog_;

  ModuleState state_;
  corvanta::CorvantaLibrary corvanta_;
  KeyboardServiceControl service_;
  KeyboardLink link_;
  KeySelection selection_;
  KeyboardMemoryWriter writer_;
  // Kept until the program ends: the loops that run its handlers use its controls.
  std::unique_ptr<KeyMapEditor> editor_;
};

// The program: Main, then the window events until the editor has closed. STARTING, when given,
// gets the program before Main runs. Gives the exit code.
int RunVelmora(QApplication& application, const VelmoraSeams& seams = {},
               const std::function<void(Velmora&)>& starting = {});

}  // namespace velmora
