// A protocol plug-in for the slot tests: its handler CallHook calls the function that the test
// sets with SetHook, with the port, so that a test chooses what a handler does on the poll thread.
// Without a function set the handler does nothing.
#include <atomic>
#include <cstdint>

#include "corvanta/corvanta_plugin.h"

namespace {

using Hook = void (*)(int32_t port);

std::atomic<Hook> hook{nullptr};

}  // namespace

extern "C" {

void PROTCMD(void*) {}

CORVANTA_PLUGIN_ENTRY void CallHook(int32_t port) {
  if (Hook called = hook.load()) {
    called(port);
  }
}

CORVANTA_PLUGIN_ENTRY void SetHook(Hook function) {
  hook = function;
}

}  // extern "C"
