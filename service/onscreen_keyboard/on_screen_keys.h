// The keys of the on-screen keyboard, by button index: caption, place in twips and what a press
// does. The letter keys tap the virtual key of the capital letter whatever their caption shows, so
// that the case the target types follows the Caps Lock state.
#pragma once

#include <array>
#include <cstdint>

namespace dravost {

enum class OnScreenAction : uint8_t {
  kNothing,
  kTap,           // TapKey(virtual_key)
  kPendingShift,  // the key engine's pending Shift, Control or Alt
  kPendingControl,
  kPendingAlt,
  kLock,         // Caps Lock, then the letter captions change case
  kPostKeyDown,  // a key-down message of virtual_key to the target window alone
};

struct OnScreenKey {
  const char* caption;  // a blank key's is one space, button 73's empty
  int left;             // twips
  int top;
  int width;
  OnScreenAction action;
  uint8_t virtual_key;
};

inline constexpr int kOnScreenKeyCount = 74;
inline constexpr int kOnScreenKeyHeight = 645;  // twips
inline constexpr int kLockKey = 41;

extern const std::array<OnScreenKey, kOnScreenKeyCount> kOnScreenKeys;

// The button indices of the 26 letter keys.
extern const std::array<int, 26> kLetterKeys;

// The buttons in tab order: Esc, F1 to F12, then indices 1 to 12 and 25 to 73.
std::array<int, kOnScreenKeyCount> OnScreenTabOrder();

}  // namespace dravost
