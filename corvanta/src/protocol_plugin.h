// ProtocolPlugin: a shared object that a host names for a slot, loaded once and never unloaded,
// with its "PROTCMD" entry and the handler that the poll threads call (corvanta_plugin.h).
#pragma once

#include <cstdint>
#include <optional>

#include "corvanta/corvanta_plugin.h"

namespace corvanta {

struct ProtocolPlugin {
  void* module = nullptr;
  CorvantaProtocolCommand command = nullptr;
  CorvantaProtocolHandler handler = nullptr;
};

// Loads the object at path (a bare name through the ordinary library search, which never looks in
// the current folder) and finds "PROTCMD" and handler_name in it. Nothing, and a log line that says
// why, when the object cannot be loaded or lacks either entry.
std::optional<ProtocolPlugin> LoadProtocolPlugin(int16_t slot, const char* path,
                                                 const char* handler_name);

// This library's own handle, found from the file it was loaded from (the program's handle when
// the library is linked into a program): what "PROTCMD" gets.
void* OwnLibraryHandle();

}  // namespace corvanta
