// What an editor works with besides its own controls.
//
// It has the module state and routines that the forms share, the serial library, the message boxes
// and the file dialog, and where the settings and the key maps are.
#pragma once

#include <QString>
#include <filesystem>

#include "config/key_selection/key_selection.h"
#include "config/keyboard_link/keyboard_link.h"
#include "config/memory_writer/keyboard_memory_writer.h"
#include "config/module_state/module_state.h"
#include "config/service_control/keyboard_service_control.h"
#include "corvanta/client/corvanta_library.h"
#include "platform/file_dialog/file_dialog.h"
#include "platform/message_box/message_box.h"

namespace velmora {

struct EditorServices {
  ModuleState& state;
  corvanta::CorvantaLibrary& corvanta;
  KeyboardServiceControl& service;
  KeyboardLink& link;
  KeySelection& selection;
  KeyboardMemoryWriter& writer;
  platform::MessageBox& message_box;
  // The common dialog of "Read File" and "Write File".
  platform::FileDialog& common_dialog;
  // The settings store that the editor's RegistryRoutines opens.
  std::filesystem::path store_file;
  // Where the file dialog starts: the folder of the running program.
  QString program_folder;
};

}  // namespace velmora
