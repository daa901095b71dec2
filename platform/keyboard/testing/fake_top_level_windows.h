// Top-level windows for tests without an X server: the test says which windows there are, with
// their classes and processes, and reads back what was asked of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard/top_level_windows.h"

namespace platform {

class FakeTopLevelWindows final : public TopLevelWindows {
 public:
  // A window of the class, found after the windows added before it.
  void Add(WindowId window, std::string class_name, uint32_t process = 0);
  void Remove(WindowId window);

  WindowId FindByClass(std::string_view class_name) override;
  uint32_t ProcessOf(WindowId window) override;
  void SetFocus(WindowId window) override;
  void PostKeyDown(WindowId window, uint8_t virtual_key) override;

  // Every focus and key-down asked for, in order, as "focus 7" and "key-down 7 65", windows gone
  // and 0 included; the window that holds the focus, 0 for none.
  const std::vector<std::string>& Calls() const { return calls_; }
  WindowId Focus() const { return focus_; }

 private:
  struct Window {
    WindowId id = 0;
    std::string class_name;
    uint32_t process = 0;
  };

  const Window* Find(WindowId window) const;

  std::vector<Window> windows_;
  std::vector<std::string> calls_;
  WindowId focus_ = 0;
};

}  // namespace platform
