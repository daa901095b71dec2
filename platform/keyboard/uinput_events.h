// What the uinput virtual keyboard declares and writes: the input_event records of a key event.
#pragma once

#include <linux/input.h>

#include <cstdint>
#include <vector>

#include "platform/keyboard/keyboard_input.h"

namespace platform {

// The records of one key event: the virtual key's evdev key pressed (value 1) or released (value
// 0), then the report that closes the frame. None for a virtual key with no evdev key. The scan
// code and the extended-key flag have no part in them.
std::vector<input_event> UinputEventsFor(const KeyEvent& event);

// Every evdev key code that the virtual keyboard declares, each once, in rising order.
std::vector<uint16_t> UinputKeyCodes();

}  // namespace platform
