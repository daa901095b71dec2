// The X server's core keymap, read for the keys that the XTest backend presses: the key that types
// a keysym whatever the lock states are, the numeric-block key that types it while Num Lock is on,
// and the keys that carry no keysym at all, which the backend lends for the moment of a tap to a
// keysym that the keymap lacks. It holds no connection, so that its rules are tested without one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Xlib's Display, named without its header, whose macros would reach every includer.
struct _XDisplay;

namespace platform {

class XKeymap {
 public:
  XKeymap() = default;
  // keysyms: per_keycode keysyms (0 for none) for each keycode from min_keycode on, as
  // XGetKeyboardMapping gives them: the first group's first and second level come first.
  XKeymap(unsigned min_keycode, unsigned per_keycode, std::span<const unsigned long> keysyms);

  // The key whose first level is the keysym and whose other levels no lock selects: Num Lock makes
  // the numeric block's KP_End key type KP_1, so that key types neither whatever the locks say.
  // Caps Lock still gives a letter's capital, as the key engine expects. Where several keys
  // qualify, the one that evdev numbers evdev_code (X servers number keys evdev code + 8), else
  // the lowest; 0 when none does.
  unsigned PlainKeyFor(unsigned long keysym, unsigned evdev_code = 0) const;

  // The numeric-block key whose Num Lock level is the keysym; 0 when none.
  unsigned NumLockKeyFor(unsigned long keysym) const;

  // The keysym at the key's column (0 the first level, 1 the second); 0 for none.
  unsigned long KeysymAt(unsigned keycode, unsigned column) const;

  // Every key that carries no keysym, in rising order.
  std::vector<unsigned> EmptyKeys() const;

  // Whether any key carries the keysym at any level.
  bool Carries(unsigned long keysym) const;

  // From now on the key reads as carrying nothing: the backend has lent it to a keysym of its own.
  void Blank(unsigned keycode);

 private:
  bool Holds(unsigned keycode) const;

  unsigned min_keycode_ = 0;
  unsigned per_keycode_ = 0;
  std::vector<unsigned long> keysyms_;
};

// The keymap of the X server on the connection, read now; an empty one when it cannot be read.
XKeymap ReadXKeymap(_XDisplay* display);

// The keysym that types a Windows-1252 character (the Latin-1 keysym or the Unicode one); 0 for a
// control character and for the five bytes that the code page leaves undefined.
unsigned long KeysymOfCharacter(uint8_t character);

}  // namespace platform
