#include <optional>

#include "service/key_engine/key_engine.h"

namespace dravost {

namespace {

constexpr uint8_t kFirstUpperHalfCharacter = 0x80;

}  // namespace

void KeyEngine::PlayKeyAction(std::string_view entry) {
  if (const keyboards::KeyAction* action = keyboards::FindKeyName(entry)) {
    PlayAction(*action);
    return;
  }
  for (char c : entry) {
    TypeCharacter(static_cast<uint8_t>(c));
  }
}

void KeyEngine::PlayAction(const keyboards::KeyAction& action) {
  const auto& keys = action.keys;
  switch (action.kind) {
    case keyboards::KeyAction::Kind::kTap:
      TapKey(keys[0]);
      break;
    case keyboards::KeyAction::Kind::kChord:
      TapChord(keys[0], keys[1]);
      break;
    case keyboards::KeyAction::Kind::kChord3:
      TapChord3(keys[0], keys[1], keys[2]);
      break;
    case keyboards::KeyAction::Kind::kPendingShift:
      pending_shift_ = true;
      break;
    case keyboards::KeyAction::Kind::kPendingControl:
      pending_control_ = true;
      break;
    case keyboards::KeyAction::Kind::kPendingAlt:
      pending_alt_ = true;
      break;
  }
}

// Letters take their case from a Caps Lock tap when needed: an upper-case letter while Caps Lock's
// state is exactly 0, a lower-case one while it is exactly 1 (toggled and not held). Caps Lock is
// left as the tap leaves it. Digits and the blank are their own keys; any other character is typed
// with the layout's key for it, with Shift where the layout needs it. A character of the code
// page's upper half that the layout has no key for (an accented letter, a currency sign) goes to
// the backend as itself; a control character has no symbol to type and is skipped.
void KeyEngine::TypeCharacter(uint8_t code) {
  const bool upper_letter = code >= 'A' && code <= 'Z';
  const bool lower_letter = code >= 'a' && code <= 'z';
  if (upper_letter || lower_letter) {
    const uint16_t caps = input_.KeyState(keyboards::kVkCapital);
    if ((upper_letter && caps == 0) || (lower_letter && caps == platform::kKeyStateToggled)) {
      TapKey(keyboards::kVkCapital);
    }
    TapKey(upper_letter ? code : static_cast<uint8_t>(code - 'a' + 'A'));
    return;
  }
  if ((code >= '0' && code <= '9') || code == ' ') {
    TapKey(code);
    return;
  }
  const std::optional<platform::LayoutKey> key = platform::LayoutKeyFor(code);
  if (!key) {
    if (code >= kFirstUpperHalfCharacter) {
      input_.SendKeyEvent({0, 0, platform::kKeyEventCharacter, code});
      input_.SendKeyEvent({0, 0, platform::kKeyEventCharacter | platform::kKeyEventKeyUp, code});
    }
    return;
  }
  if (key->shift) {
    TapChord(keyboards::kVkShift, key->virtual_key);
  } else {
    TapKey(key->virtual_key);
  }
}

}  // namespace dravost
