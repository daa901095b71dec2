// The keyboards of the machine as evdev shows them (/dev/input/event*), read for the key states:
// which keys are held and which LEDs are lit on request, and every key press from the events they
// queue. Keyboards that appear later (a plugged-in one, our own uinput device) are opened as they
// come. Reading them needs the right to (root, or the group input); without it no key is down.
#pragma once

#include <linux/input.h>

#include <bitset>
#include <map>
#include <optional>
#include <string>

#include "platform/keyboard/key_state_tracker.h"

namespace platform {

// Reads the input_event records queued on a non-blocking descriptor and notes each key press and
// autorepeat in the tracker; false when the device is gone.
bool ReadKeyEvents(int fd, KeyStateTracker& tracker);

// Used from one thread.
class EvdevKeyboards {
 public:
  explicit EvdevKeyboards(std::string folder);
  ~EvdevKeyboards();
  EvdevKeyboards(const EvdevKeyboards&) = delete;
  EvdevKeyboards& operator=(const EvdevKeyboards&) = delete;

  // Opens keyboards that appeared since the last call, then notes every press queued on each.
  void TakeEvents(KeyStateTracker& tracker);

  // The keys held down now on any keyboard, by evdev code.
  std::bitset<KEY_CNT> HeldKeys() const;

  // Whether the LED (LED_CAPSL, LED_NUML, LED_SCROLLL) is lit on any keyboard; nothing when no
  // keyboard can be read.
  std::optional<bool> LedOn(unsigned led) const;

  size_t KeyboardCount() const { return keyboards_.size(); }

 private:
  void OpenNewKeyboards();

  std::string folder_;
  int watch_fd_ = -1;  // inotify on the folder: a new device means a new scan
  bool scan_due_ = true;
  bool unreadable_reported_ = false;
  std::map<std::string, int> keyboards_;  // by device path
};

}  // namespace platform
