#include "corvanta/src/slot_table.h"

#include <array>
#include <mutex>
#include <optional>

#include "corvanta/src/protocol_plugin.h"

namespace corvanta {

namespace {

struct Slot {
  int16_t port = 0;
  int16_t enable1 = 0;
  int16_t enable2 = 0;
  int16_t selector = 0;
  std::optional<ProtocolPlugin> plugin;
};

// Plug-ins and PROTCMD run outside the lock; poll threads take it only to read a slot.
struct Tables {
  std::mutex mutex;
  std::array<Slot, kLastSlot + 1> slots;
  std::array<int16_t, kProtocolIndexes> protocol_index{};
};

// Never destroyed: poll threads read it until the process ends.
Tables& TheTables() {
  static Tables* tables = new Tables;
  return *tables;
}

}  // namespace

void ConfigureSlot(int16_t slot, int16_t port, int16_t enable1, int16_t enable2,
                   const char* plugin_path, const char* handler_name, int16_t protocol_index) {
  if (!IsSlot(slot) || protocol_index < 0 || protocol_index >= kProtocolIndexes) {
    return;
  }
  Tables& tables = TheTables();
  std::unique_lock lock(tables.mutex);
  if (int16_t loaded_by = tables.protocol_index[protocol_index]; loaded_by != 0) {
    tables.slots[slot].selector = loaded_by;
  } else if (enable1 != 0 && enable2 != 0) {
    lock.unlock();
    std::optional<ProtocolPlugin> plugin = LoadProtocolPlugin(slot, plugin_path, handler_name);
    if (plugin) {
      plugin->command(OwnLibraryHandle());
    }
    lock.lock();
    if (plugin) {
      tables.slots[slot].plugin = plugin;
      tables.protocol_index[protocol_index] = slot;
      tables.slots[slot].selector = slot;
    } else {
      tables.slots[slot].selector = 0;
    }
  }
  tables.slots[slot].port = port;
  tables.slots[slot].enable1 = enable1;
  tables.slots[slot].enable2 = enable2;
}

bool SlotEnabled(int16_t slot) {
  if (!IsSlot(slot)) {
    return false;
  }
  Tables& tables = TheTables();
  std::lock_guard lock(tables.mutex);
  return tables.slots[slot].enable1 != 0 && tables.slots[slot].enable2 != 0;
}

SlotService ServiceOf(int16_t slot, bool ignoring_flags) {
  SlotService service;
  if (!IsSlot(slot)) {
    return service;
  }
  Tables& tables = TheTables();
  std::lock_guard lock(tables.mutex);
  const Slot& entry = tables.slots[slot];
  service.port = entry.port;
  service.active = ignoring_flags || (entry.enable1 != 0 && entry.enable2 != 0);
  if (IsSlot(entry.selector) && tables.slots[entry.selector].plugin) {
    service.handler = tables.slots[entry.selector].plugin->handler;
  }
  return service;
}

}  // namespace corvanta
