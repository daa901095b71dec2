#include "platform/keyboard/x_spare_keys.h"

#include <algorithm>

namespace platform {

void XSpareKeys::Reset(const XKeymap& keymap) {
  std::erase_if(bindings_, [&](const Binding& binding) {
    return keymap.KeysymAt(binding.keycode, 0) != binding.keysym ||
           keymap.KeysymAt(binding.keycode, 1) != binding.keysym;
  });
  free_ = keymap.EmptyKeys();
}

// Both levels carry the keysym: with one alone, the server makes a capital letter's key type its
// small letter unshifted.
void XSpareKeys::SetKeysym(unsigned keycode, unsigned long keysym) {
  KeySym keysyms[] = {keysym, keysym};
  XChangeKeyboardMapping(display_, static_cast<int>(keycode), keysym == NoSymbol ? 1 : 2, keysyms,
                         1);
}

XSpareKeys::Lent XSpareKeys::Bind(unsigned long keysym, uint8_t virtual_key, Clock::time_point now,
                                  const std::function<bool(unsigned)>& in_use) {
  auto bound = std::find_if(bindings_.begin(), bindings_.end(),
                            [&](const Binding& binding) { return binding.keysym == keysym; });
  if (bound != bindings_.end()) {
    bound->last_use = now;
    return {bound->keycode, false};
  }
  unsigned keycode = 0;
  if (!free_.empty()) {
    keycode = free_.back();
    free_.pop_back();
  } else {
    auto oldest = bindings_.end();
    for (auto binding = bindings_.begin(); binding != bindings_.end(); ++binding) {
      if (!in_use(binding->keycode) &&
          (oldest == bindings_.end() || binding->last_use < oldest->last_use)) {
        oldest = binding;
      }
    }
    if (oldest == bindings_.end()) {
      return {};
    }
    keycode = oldest->keycode;
    bindings_.erase(oldest);
  }
  SetKeysym(keycode, keysym);
  bindings_.push_back({keycode, keysym, virtual_key, now});
  return {keycode, true};
}

std::vector<unsigned> XSpareKeys::GiveBackIdle(Clock::time_point now,
                                               const std::function<bool(unsigned)>& in_use) {
  std::vector<unsigned> given_back;
  for (auto binding = bindings_.begin(); binding != bindings_.end();) {
    if (now - binding->last_use < kHold || in_use(binding->keycode)) {
      ++binding;
      continue;
    }
    SetKeysym(binding->keycode, NoSymbol);
    free_.push_back(binding->keycode);
    given_back.push_back(binding->keycode);
    binding = bindings_.erase(binding);
  }
  if (!given_back.empty()) {
    XFlush(display_);
  }
  return given_back;
}

void XSpareKeys::GiveBackAll() {
  for (const Binding& binding : bindings_) {
    SetKeysym(binding.keycode, NoSymbol);
    free_.push_back(binding.keycode);
  }
  bindings_.clear();
}

}  // namespace platform
