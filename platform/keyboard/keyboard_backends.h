// The backends that OpenKeyboardInput chooses from. Each gives nothing, with the reason in error,
// when the machine does not offer what it needs.
#pragma once

#include <memory>
#include <string>

#include "platform/keyboard/keyboard_input.h"

namespace platform {

// Key events through the XTest extension of the X server that $DISPLAY names; keys that its keymap
// lacks are bound to spare keys for the moment. Key states from that server's XInput 2 raw key
// events and XKB indicator events, read when the connection has something: the event loop of the
// calling thread watches it where there is one, and then notices of key-state changes come, else a
// query looks at most every half millisecond; the backend's own key events count at once. Once the
// server is gone, key events are dropped and no key reads as down; the program goes on.
std::unique_ptr<KeyboardInput> OpenXTestKeyboardInput(std::string& error);

// Key events through a uinput virtual keyboard; key states from the keyboards that evdev shows.
std::unique_ptr<KeyboardInput> OpenUinputKeyboardInput(std::string& error);

// The same with the device and the folder of the keyboards named, for tests.
std::unique_ptr<KeyboardInput> OpenUinputKeyboardInputAt(const char* uinput_path,
                                                         const char* input_folder,
                                                         std::string& error);

}  // namespace platform
