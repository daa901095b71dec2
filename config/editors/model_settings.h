// A model's settings as its editor reads them: its section of the store, and the port that its
// load opens, which Velmora needs to know before the editor is there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "config/module_state/keyboard_model.h"
#include "config/registry_routines/registry_routines.h"

namespace velmora {

// RegistryRoutines over STORE_FILE, bound to the service's settings key of the local machine and
// MODEL's subkey.
std::unique_ptr<RegistryRoutines> ModelRegistry(const std::filesystem::path& store_file,
                                                KeyboardModel model);

// The port list's text for a "COM" value read with the default " ": the value as it stands, or
// "COM1" when it holds fewer than four characters besides blanks.
std::string PortListText(std::string_view com);

// The port that MODEL's editor opens at its load; COM1 when the store cannot be read.
int16_t LoadPort(const std::filesystem::path& store_file, KeyboardModel model);

}  // namespace velmora
