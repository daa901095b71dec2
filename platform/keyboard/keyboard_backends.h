// The backends that OpenKeyboardInput chooses from. Each gives nothing, with the reason in error,
// when the machine does not offer what it needs.
#pragma once

#include <memory>
#include <string>

#include "platform/keyboard/keyboard_input.h"

namespace platform {

// Key events through the XTest extension of the X server that $DISPLAY names; key states from
// that server, every key press seen through XInput 2 raw events.
std::unique_ptr<KeyboardInput> OpenXTestKeyboardInput(std::string& error);

}  // namespace platform
