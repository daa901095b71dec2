#include "service/key_engine/key_engine.h"

namespace dravost {

// Each modifier is pressed and released on its own before the entry's keys, not held during them.
void KeyEngine::TapPendingModifiers() {
  if (pending_shift_) {
    TapKey(keyboards::kVkShift);
    pending_shift_ = false;
  }
  if (pending_control_) {
    TapKey(keyboards::kVkControl);
    pending_control_ = false;
  }
  if (pending_alt_) {
    TapKey(keyboards::kVkAlt);
    pending_alt_ = false;
  }
}

}  // namespace dravost
