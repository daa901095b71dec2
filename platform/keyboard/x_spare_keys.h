// Keys of the X server's keymap that carry no keysym, lent for the moment of a tap to a keysym that
// the keymap lacks (XChangeKeyboardMapping) and given back empty afterwards. A client reads the
// changed keymap only once it has seen the change, after the tap's events may already be queued for
// it: a key given back at once could reach it empty and type nothing. So a key is given back only
// after it has lain unused for a while, and a keysym typed again meanwhile finds its key still
// bound.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/keyboard/x_keymap.h"

namespace platform {

// Used from one thread, on the connection of the backend that owns it.
class XSpareKeys {
 public:
  using Clock = std::chrono::steady_clock;

  // How long a key stays bound after its last tap.
  static constexpr auto kHold = std::chrono::seconds(1);

  struct Binding {
    unsigned keycode = 0;
    unsigned long keysym = 0;
    uint8_t virtual_key = 0;  // the key it stands for; 0 for a character
    Clock::time_point last_use;
  };

  explicit XSpareKeys(Display* display) : display_(display) {}

  // Takes the server's keymap afresh: its empty keys are spare; a key that still carries what it
  // was bound to stays bound, one that another client has given something else is no longer ours.
  void Reset(const XKeymap& keymap);

  // What Bind gives: the key (0 when none is spare) and whether it was bound just now.
  struct Lent {
    unsigned keycode = 0;
    bool bound_now = false;
  };

  // The key bound to the keysym, binding a spare key now when none is. With every spare key bound,
  // the one unused for longest that is not in use (down, or named by a key event still to go) is
  // taken over.
  Lent Bind(unsigned long keysym, uint8_t virtual_key, Clock::time_point now,
            const std::function<bool(unsigned)>& in_use);

  // Gives back every key unused for kHold that is not in use; the keys given back.
  std::vector<unsigned> GiveBackIdle(Clock::time_point now,
                                     const std::function<bool(unsigned)>& in_use);

  // Gives back every key, at the end.
  void GiveBackAll();

  const std::vector<Binding>& Bindings() const { return bindings_; }

 private:
  void SetKeysym(unsigned keycode, unsigned long keysym);

  Display* display_;
  std::vector<unsigned> free_;
  std::vector<Binding> bindings_;
};

}  // namespace platform
