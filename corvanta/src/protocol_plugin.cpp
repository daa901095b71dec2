#include "corvanta/src/protocol_plugin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

#include "corvanta/src/standard_error_line.h"

namespace corvanta {

namespace {

std::optional<ProtocolPlugin> Refused(int16_t slot, const char* path, const std::string& why) {
  LogLine("slot " + std::to_string(slot) + ": protocol plug-in \"" + (path != nullptr ? path : "") +
          "\" not used: " + why);
  return std::nullopt;
}

std::string LoaderError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

std::optional<ProtocolPlugin> LoadProtocolPlugin(int16_t slot, const char* path,
                                                 const char* handler_name) {
  // dlopen of no name would give the program itself.
  if (path == nullptr || *path == '\0') {
    return Refused(slot, path, "no file named");
  }
  if (handler_name == nullptr || *handler_name == '\0') {
    return Refused(slot, path, "no handler named");
  }
  ProtocolPlugin plugin;
  plugin.module = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (plugin.module == nullptr) {
    return Refused(slot, path, LoaderError());
  }
  plugin.command = reinterpret_cast<CorvantaProtocolCommand>(dlsym(plugin.module, "PROTCMD"));
  if (plugin.command == nullptr) {
    return Refused(slot, path, "no entry PROTCMD");
  }
  plugin.handler = reinterpret_cast<CorvantaProtocolHandler>(dlsym(plugin.module, handler_name));
  if (plugin.handler == nullptr) {
    return Refused(slot, path, std::string("no entry ") + handler_name);
  }
  return plugin;
}

void* OwnLibraryHandle() {
  static void* const handle = [] {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&OwnLibraryHandle), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) == 0 ||
        map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0') {
      return dlopen(nullptr, RTLD_LAZY);
    }
    return dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD);
  }();
  return handle;
}

}  // namespace corvanta
