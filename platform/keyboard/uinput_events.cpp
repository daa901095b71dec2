#include "platform/keyboard/uinput_events.h"

#include <algorithm>

#include "platform/keyboard/virtual_key_table.h"

namespace platform {

std::vector<input_event> UinputEventsFor(const KeyEvent& event) {
  const VirtualKeyRow* row = FindVirtualKey(event.virtual_key);
  if (row == nullptr || row->evdev_code == 0) {
    return {};
  }
  input_event key{};
  key.type = EV_KEY;
  key.code = row->evdev_code;
  key.value = (event.flags & kKeyEventKeyUp) == 0 ? 1 : 0;
  input_event report{};
  report.type = EV_SYN;
  report.code = SYN_REPORT;
  return {key, report};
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
