#include "platform/keyboard/testing/fake_top_level_windows.h"

#include <algorithm>
#include <utility>

namespace platform {

void FakeTopLevelWindows::Add(WindowId window, std::string class_name, uint32_t process) {
  windows_.push_back({window, std::move(class_name), process});
}

void FakeTopLevelWindows::Remove(WindowId window) {
  std::erase_if(windows_, [window](const Window& own) { return own.id == window; });
  if (focus_ == window) {
    focus_ = 0;
  }
}

const FakeTopLevelWindows::Window* FakeTopLevelWindows::Find(WindowId window) const {
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [window](const Window& own) { return own.id == window; });
  return found == windows_.end() ? nullptr : &*found;
}

WindowId FakeTopLevelWindows::FindByClass(std::string_view class_name) {
  const auto found = std::find_if(windows_.begin(), windows_.end(), [&](const Window& window) {
    return SameWindowClass(window.class_name, class_name);
  });
  return found == windows_.end() ? 0 : found->id;
}

uint32_t FakeTopLevelWindows::ProcessOf(WindowId window) {
  const Window* own = Find(window);
  return own == nullptr ? 0 : own->process;
}

void FakeTopLevelWindows::SetFocus(WindowId window) {
  calls_.push_back("focus " + std::to_string(window));
  if (Find(window) != nullptr) {
    focus_ = window;
  }
}

void FakeTopLevelWindows::PostKeyDown(WindowId window, uint8_t virtual_key) {
  calls_.push_back("key-down " + std::to_string(window) + " " + std::to_string(virtual_key));
}

}  // namespace platform
