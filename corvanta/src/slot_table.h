// SlotTable and ProtocolIndexTable: which plug-in serves each of the eight slots.
//
// Each slot holds a port, two enable flags (active while both are non-zero), the handler selector
// (the slot whose plug-in serves it) and the plug-in it loaded itself. ProtocolIndexTable makes the
// slots that name the same protocol index 0 to 49 share the plug-in that the first of them loaded.
// The host's calls change the tables while poll threads read them.
#pragma once

#include <cstdint>

#include "corvanta/corvanta_plugin.h"

namespace corvanta {

inline constexpr int16_t kFirstSlot = 1;
inline constexpr int16_t kLastSlot = 8;
inline constexpr int16_t kProtocolIndexes = 50;

inline bool IsSlot(int32_t slot) {
  return slot >= kFirstSlot && slot <= kLastSlot;
}

// SetActivitePort: a protocol index that a slot has loaded gives this slot that slot's plug-in;
// else, when both flags are set, the plug-in is loaded, its PROTCMD called with the library's
// handle, and the index and this slot's selector become this slot. An object that cannot be used
// leaves the index free and the slot without a handler. Port and flags are stored in every case.
// A slot outside 1 to 8 or an index outside 0 to 49 changes nothing.
void ConfigureSlot(int16_t slot, int16_t port, int16_t enable1, int16_t enable2,
                   const char* plugin_path, const char* handler_name, int16_t protocol_index);

// Both enable flags of the slot are non-zero.
bool SlotEnabled(int16_t slot);

// What a poll thread needs of a slot for one turn.
struct SlotService {
  int16_t port = 0;
  // Both flags set, or ignoring_flags.
  bool active = false;
  // The handler of the slot that the selector names; null when it names none.
  CorvantaProtocolHandler handler = nullptr;
};
SlotService ServiceOf(int16_t slot, bool ignoring_flags = false);

}  // namespace corvanta
