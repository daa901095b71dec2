// The keyboard-input backend that sends nothing: it prints each key event as it comes, keeps the
// events only where a test asks for them, and answers key-state queries from what a test scripted.
// It makes the key engine testable and the service's keystrokes visible where no X server or uinput
// device is at hand.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/keyboard/keyboard_input.h"

namespace platform {

// One readable line for a key event, e.g. "key 0x74 F5 scan 0x3f down ext" or "char 0xe9 down".
std::string DescribeKeyEvent(const KeyEvent& event);

// Whether a recorder keeps every event for a test to read back; one that runs in the service keeps
// nothing, so that its memory stays the same however many keys it is sent.
enum class KeepEvents : bool { kNo, kYes };

// Used from one thread.
class Recorder final : public KeyboardInput {
 public:
  // echo: where each event is printed as a line of DescribeKeyEvent, the lines sent on at each
  // Flush; nullptr prints nothing.
  explicit Recorder(KeepEvents keep, std::ostream* echo = nullptr);

  void SendKeyEvent(const KeyEvent& event) override;
  void Flush() override;

  // The scripted state of the key. Caps Lock's toggle (virtual key 20) also flips with each press
  // of that key that the recorder is sent, as the platform's would.
  uint16_t KeyState(uint8_t virtual_key) override;

  // The next scripted asynchronous state of the key; once its queue is empty, kKeyStateDown when
  // the scripted key state holds the key down, else 0.
  uint16_t AsyncKeyState(uint8_t virtual_key) override;

  // Every key event sent and every scripted state is a notice.
  bool NotifyKeyStateChanges(std::function<void()> on_change) override;

  // Every event sent since the start or the last ClearEvents, in order; always empty for a
  // recorder that keeps nothing.
  const std::vector<KeyEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  // How many times Flush was called.
  int Flushes() const { return flushes_; }

  // Scripts the key's state (kKeyStateToggled, kKeyStateDown) until the next call.
  void SetKeyState(uint8_t virtual_key, uint16_t state);

  // Appends a state that one later AsyncKeyState query of the key answers.
  void QueueAsyncKeyState(uint8_t virtual_key, uint16_t state);

 private:
  void Notify();

  KeepEvents keep_;
  std::ostream* echo_;
  std::vector<KeyEvent> events_;
  int flushes_ = 0;
  std::array<uint16_t, 256> key_states_{};
  std::map<uint8_t, std::deque<uint16_t>> async_key_states_;
  std::function<void()> on_change_;
};

}  // namespace platform
