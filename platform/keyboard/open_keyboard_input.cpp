#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/keyboard_input.h"
#include "platform/keyboard/recorder.h"

namespace platform {
namespace {

using Opener = std::unique_ptr<KeyboardInput> (*)(std::string& error);

struct Backend {
  std::string_view name;
  Opener open;
};

constexpr Backend kBackends[] = {
    {"x11", OpenXTestKeyboardInput},
    {"uinput", OpenUinputKeyboardInput},
};

std::unique_ptr<KeyboardInput> OpenRecorder() {
  return std::make_unique<Recorder>(KeepEvents::kNo, &std::cout);
}

std::unique_ptr<KeyboardInput> OpenNamed(const Backend& backend) {
  std::string error;
  if (std::unique_ptr<KeyboardInput> input = backend.open(error)) {
    return input;
  }
  std::cerr << "keyboard input: the " << backend.name << " backend cannot start: " << error
            << "; key events go to the recorder\n";
  return OpenRecorder();
}

// What the machine offers, in the order of the backends; the recorder when it offers nothing.
std::unique_ptr<KeyboardInput> OpenOffered() {
  std::string reasons;
  for (const Backend& backend : kBackends) {
    std::string error;
    if (std::unique_ptr<KeyboardInput> input = backend.open(error)) {
      return input;
    }
    reasons += std::string(reasons.empty() ? "" : "; ") + std::string(backend.name) + ": " + error;
  }
  std::cerr << "keyboard input: no backend can start (" << reasons
            << "); key events go to the recorder\n";
  return OpenRecorder();
}

}  // namespace

std::unique_ptr<KeyboardInput> OpenKeyboardInput() {
  const char* setting = std::getenv("QUORVANT_KEYBOARD");
  std::string_view name = setting == nullptr ? "" : setting;
  if (name.empty()) {
    return OpenOffered();
  }
  if (name == "recorder") {
    return OpenRecorder();
  }
  for (const Backend& backend : kBackends) {
    if (backend.name == name) {
      return OpenNamed(backend);
    }
  }
  std::cerr << "keyboard input: QUORVANT_KEYBOARD names no backend (\"" << name
            << "\"; x11, uinput or recorder); the machine's own is used\n";
  return OpenOffered();
}

}  // namespace platform
