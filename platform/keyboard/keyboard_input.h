// The keyboard-input stand-in: synthesised key events and key states, in the Windows terms that the
// key engine speaks (virtual-key codes, set-1 scan codes, the extended-key and key-up flags). Each
// backend maps them onto what the machine offers: the X server through XTest, a uinput virtual
// keyboard, or a recorder that prints the events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Flags of a key event, as the key engine sets them.
inline constexpr uint32_t kKeyEventExtended = 0x1;
inline constexpr uint32_t kKeyEventKeyUp = 0x2;
// The event presses or releases the Windows-1252 character in `character` rather than a key, as a
// Windows Unicode key event does; virtual key and scan code are 0.
inline constexpr uint32_t kKeyEventCharacter = 0x4;

struct KeyEvent {
  uint8_t virtual_key = 0;
  uint8_t scan_code = 0;
  uint32_t flags = 0;
  uint8_t character = 0;  // with kKeyEventCharacter only

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Key-state bits, as the Windows calls give them.
inline constexpr uint16_t kKeyStateToggled = 0x0001;  // KeyState: the key's toggle is on
inline constexpr uint16_t kKeyStateDown = 0x8000;     // both: held down now
inline constexpr uint16_t kAsyncKeyStatePressed =
    0x0001;  // AsyncKeyState: pressed since last query

// An instance is used from one thread.
class KeyboardInput {
 public:
  virtual ~KeyboardInput() = default;

  // Sends one key event to whatever has the input focus. Failures are not reported. A key gives
  // its own symbol whatever the lock states are (a numeric-block digit is a digit with Num Lock
  // off); a key or character that the machine's keymap lacks is given a spare key for the moment
  // where the backend can. The event may wait in the backend until Flush.
  virtual void SendKeyEvent(const KeyEvent& event) = 0;

  // Sends on the events that wait. Called once all events of an entry are given; a key-state query
  // answers as if every event given before it had arrived, flushed or not.
  virtual void Flush() = 0;

  // The key's state as this program sees it: kKeyStateToggled and kKeyStateDown. X11 and uinput
  // follow the machine's key events (other programs' keys may be seen up to half a millisecond
  // late, or with X11 on a thread with an event loop, once the loop has run after them); Caps
  // Lock's, Num Lock's and Scroll Lock's toggles are the machine's lock state, any other key's
  // toggle flips with each press the backend saw.
  virtual uint16_t KeyState(uint8_t virtual_key) = 0;

  // The key's state system-wide: kKeyStateDown and kAsyncKeyStatePressed, which the query clears.
  virtual uint16_t AsyncKeyState(uint8_t virtual_key) = 0;

  // Runs ON_CHANGE, on this thread, whenever the backend learns that a key state may have changed
  // since the queries last looked: the machine's key events as they reach it, its own key events as
  // they are given, and whatever else a query has to take in. Until the next notice nothing new
  // reaches the queries (each key keeps the state they last gave, a press counted once), so that a
  // caller that polls may leave its queries out meanwhile. Gives false, and never runs it, where
  // the backend learns of changes only when a query asks (uinput, and X11 on a thread without an
  // event loop). ON_CHANGE may run inside any call of the backend and must not call it. One
  // callback at a time; an empty one ends the notices.
  virtual bool NotifyKeyStateChanges(std::function<void()> on_change) = 0;
};

// The scan code that the platform maps a virtual key to (mapping type 0, scan code set 1); 0 for a
// virtual key with no key of its own.
uint8_t ScanCodeOf(uint8_t virtual_key);

// The key of the keyboard layout that types an 8-bit (Windows-1252) character, and whether Shift
// is needed for it; nothing when the layout has no key for the character.
struct LayoutKey {
  uint8_t virtual_key = 0;
  bool shift = false;
};
std::optional<LayoutKey> LayoutKeyFor(uint8_t character);

// The backend that QUORVANT_KEYBOARD names ("x11", "uinput" or "recorder"); without the setting,
// X11 where a display is set, else uinput where /dev/uinput can be opened, else the recorder.
// Never null: a backend that cannot start is logged and the recorder stands in. The recorder
// opened here prints each key event on standard output, one line each.
std::unique_ptr<KeyboardInput> OpenKeyboardInput();

}  // namespace platform
