#include "platform/keyboard/uinput_events.h"

#include <algorithm>

#include "platform/keyboard/virtual_key_table.h"

namespace platform {
namespace {

void AppendKey(uint16_t code, int32_t value, std::vector<input_event>& records) {
  input_event key{};
  key.type = EV_KEY;
  key.code = code;
  key.value = value;
  input_event report{};
  report.type = EV_SYN;
  report.code = SYN_REPORT;
  records.push_back(key);
  records.push_back(report);
}

void AppendNumLockTap(std::vector<input_event>& records) {
  AppendKey(KEY_NUMLOCK, 1, records);
  AppendKey(KEY_NUMLOCK, 0, records);
}

}  // namespace

bool NeedsNumLock(uint8_t virtual_key) {
  const VirtualKeyRow* row = FindVirtualKey(virtual_key);
  if (row == nullptr) {
    return false;
  }
  constexpr uint16_t kNumLockKeys[] = {KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4,  KEY_KP5,
                                       KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9, KEY_KPDOT};
  return std::find(std::begin(kNumLockKeys), std::end(kNumLockKeys), row->evdev_code) !=
         std::end(kNumLockKeys);
}

bool AppendUinputEvents(const KeyEvent& event, bool num_lock_tap,
                        std::vector<input_event>& records) {
  const VirtualKeyRow* row = FindVirtualKey(event.virtual_key);
  if ((event.flags & kKeyEventCharacter) != 0 || row == nullptr || row->evdev_code == 0) {
    return false;
  }
  const bool press = (event.flags & kKeyEventKeyUp) == 0;
  if (num_lock_tap && press) {
    AppendNumLockTap(records);
  }
  AppendKey(row->evdev_code, press ? 1 : 0, records);
  if (num_lock_tap && !press) {
    AppendNumLockTap(records);
  }
  return true;
}

std::vector<uint16_t> UinputKeyCodes() {
  std::vector<uint16_t> codes;
  for (const VirtualKeyRow& row : VirtualKeyRows()) {
    if (row.evdev_code != 0) {
      codes.push_back(row.evdev_code);
    }
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

}  // namespace platform
