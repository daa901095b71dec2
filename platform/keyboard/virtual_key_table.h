// The keys of a PC keyboard under their Windows virtual-key codes, with what each backend needs to
// press them: the set-1 scan code, the X keysym and the evdev key code.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct VirtualKeyRow {
  uint8_t virtual_key = 0;
  const char* name = "";
  // The scan code that mapping type 0 gives, without an E0 prefix; 0 for no key of its own.
  uint8_t scan_code = 0;
  uint32_t x_keysym = 0;    // 0: no X key
  uint16_t evdev_code = 0;  // 0: no evdev key
};

// The row of a virtual key; nullptr for a code that names no key.
const VirtualKeyRow* FindVirtualKey(uint8_t virtual_key);

// Every row, in code order.
std::span<const VirtualKeyRow> VirtualKeyRows();

}  // namespace platform
