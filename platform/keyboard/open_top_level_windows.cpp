#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/keyboard/top_level_windows.h"

namespace platform {
namespace {

class NoWindows final : public TopLevelWindows {
 public:
  WindowId FindByClass(std::string_view) override { return 0; }
  uint32_t ProcessOf(WindowId) override { return 0; }
  void SetFocus(WindowId) override {}
  void PostKeyDown(WindowId, uint8_t) override {}
};

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameWindowClass(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::unique_ptr<TopLevelWindows> NoTopLevelWindows() {
  return std::make_unique<NoWindows>();
}

// The keyboard input picks X11 first unless it is told otherwise; so do the windows.
std::unique_ptr<TopLevelWindows> OpenTopLevelWindows() {
  const char* setting = std::getenv("QUORVANT_KEYBOARD");
  const std::string_view backend = setting == nullptr ? "" : setting;
  if (backend == "uinput" || backend == "recorder") {
    return NoTopLevelWindows();
  }
  std::string error;
  if (std::unique_ptr<TopLevelWindows> windows = OpenXTopLevelWindows(error)) {
    return windows;
  }
  std::cerr << "windows: " << error << "; no window is found\n";
  return NoTopLevelWindows();
}

}  // namespace platform
