#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/keyboard/keyboard_input.h"
#include "platform/keyboard/recorder.h"

namespace platform {

std::unique_ptr<KeyboardInput> OpenKeyboardInput() {
  const char* setting = std::getenv("QUORVANT_KEYBOARD");
  std::string_view name = setting == nullptr ? "" : setting;
  if (!name.empty() && name != "recorder") {
    std::cerr << "keyboard input: the backend \"" << name
              << "\" is not available; key events go to the recorder\n";
  }
  return std::make_unique<Recorder>(&std::cout);
}

}  // namespace platform
