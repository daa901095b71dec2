#include "platform/keyboard/open_x_display.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {

Display* OpenXDisplay() {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::seconds(2);
  for (;;) {
    if (Display* display = XOpenDisplay(nullptr)) {
      return display;
    }
    if (std::getenv("DISPLAY") == nullptr || Clock::now() >= deadline) {
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace platform
