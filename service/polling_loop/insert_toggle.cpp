#include "keyboards/key_names/virtual_keys.h"
#include "service/polling_loop/polling_loop.h"

namespace dravost {

// The Insert key's toggle turns on at one press and off at the next; the window follows the
// turning off, so every second press shows or hides it.
void PollingLoop::ToggleWindowOnInsert() {
  if (input_.KeyState(keyboards::kVkInsert) == platform::kKeyStateToggled) {
    insert_state_ = kInsertOn;
  } else if (insert_state_ == kInsertOn) {
    insert_state_ = kInsertOffAgain;
  }
  if (insert_state_ != kInsertOffAgain) {
    return;
  }
  if (window_shown_) {
    window_.Hide();
    window_shown_ = false;
  } else {
    window_.ShowNormal();
    window_shown_ = true;
  }
  insert_state_ = kInsertIdle;
}

}  // namespace dravost
