// What the uinput virtual keyboard declares and writes: the input_event records of a key event.
#pragma once

#include <linux/input.h>

#include <cstdint>
#include <vector>

#include "platform/keyboard/keyboard_input.h"

namespace platform {

// Whether the virtual key's evdev key types its own symbol only while Num Lock is on: the numeric
// block's digits and point, which type End, Down... with Num Lock off.
bool NeedsNumLock(uint8_t virtual_key);

// Appends the records of one key event: the virtual key's evdev key pressed (value 1) or released
// (value 0), then the report that closes the frame. With num_lock_tap, the press comes after a tap
// of Num Lock that turns it on, and the release before one that turns it off again. False, and
// nothing appended, for a virtual key with no evdev key and for a character. The scan code and the
// extended-key flag have no part in them.
bool AppendUinputEvents(const KeyEvent& event, bool num_lock_tap,
                        std::vector<input_event>& records);

// Every evdev key code that the virtual keyboard declares, each once, in rising order.
std::vector<uint16_t> UinputKeyCodes();

}  // namespace platform
