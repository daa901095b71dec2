// The editors' key-map file routines: the model's map in KeyFunction (Direct mode) or AsciiText
// (ASCII mode) goes into a key-map file line by line and comes back from one, and the key buttons
// show what was read. Line k is key number k (element k-1) or, where the Orinda table names the
// keys, position k (element k). Reading and writing are the shared key-map file's, never routines
// of their own.
#pragma once

#include <QString>
#include <filesystem>
#include <span>
#include <string>

#include "config/module_state/module_state.h"
#include "platform/file_dialog/file_dialog.h"

namespace velmora {

// The file dialog of "Read File" and "Write File": "Keyb1.kcf", every file or the key maps, the key
// maps chosen, and PROGRAM_FOLDER to start in.
platform::FileDialogSettings KeyFileDialogSettings(const QString& program_folder);

class KeyMapFiles {
 public:
  KeyMapFiles(ModuleState& state, KeyboardModel model);

  // Write the map as the file at PATH; false, with the old file as it was, when it cannot be
  // written.
  bool SaveDirectMap(const std::filesystem::path& path);
  bool SaveAsciiMap(const std::filesystem::path& path);

  // Read the file's entries into the map and show every key again: the caption "RUN" for a program
  // entry, else the entry whole, and the entry as its tool tip; an ASCII text as both. Keys the
  // file holds no line for keep their entries; a file that cannot be read reads nothing.
  void LoadDirectMap(const std::filesystem::path& path);
  void LoadAsciiMap(const std::filesystem::path& path);

 private:
  std::span<std::string> Lines(std::array<std::string, keyboards::kKeyTableSize>& map) const;
  KeyButtonControl* Button(std::size_t element) const;

  ModuleState& state_;
  std::size_t first_;
  std::size_t count_;
};

}  // namespace velmora
