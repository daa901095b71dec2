// The key engine: synthesised key taps and chords, the key-name interpreter, and the pending
// Shift, Control and Alt modifiers that "Key Shift", "Key Control" and "Key Menu" leave for the
// next entry. It runs on the service's one thread and sends its events through the keyboard-input
// backend it is given.
#pragma once

#include <cstdint>
#include <string_view>

#include "keyboards/key_names/key_name_table.h"
#include "keyboards/key_names/virtual_keys.h"
#include "platform/keyboard/keyboard_input.h"

namespace dravost {

class KeyEngine {
 public:
  explicit KeyEngine(platform::KeyboardInput& input) : input_(input) {}

  platform::KeyboardInput& Input() { return input_; }

  // Press and release vk.
  void TapKey(uint8_t vk);
  // Press a, press b, release b, release a.
  void TapChord(uint8_t a, uint8_t b);
  // Press a, b and x, release them in the opposite order.
  void TapChord3(uint8_t a, uint8_t b, uint8_t x);

  // The action of the entry's key name, or else the entry typed character by character; the empty
  // entry does nothing.
  void PlayKeyAction(std::string_view entry);

  bool PendingShift() const { return pending_shift_; }
  bool PendingControl() const { return pending_control_; }
  bool PendingAlt() const { return pending_alt_; }
  void SetPendingShift(bool pending) { pending_shift_ = pending; }
  void SetPendingControl(bool pending) { pending_control_ = pending; }
  void SetPendingAlt(bool pending) { pending_alt_ = pending; }

  // Taps the pending modifiers, Shift, Control and Alt in that order, and clears them.
  void TapPendingModifiers();

 private:
  void Press(uint8_t vk);
  void Release(uint8_t vk);
  void PlayAction(const keyboards::KeyAction& action);
  void TypeCharacter(uint8_t code);

  platform::KeyboardInput& input_;
  bool pending_shift_ = false;
  bool pending_control_ = false;
  bool pending_alt_ = false;
};

}  // namespace dravost
