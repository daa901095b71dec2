// Key events as a short trace for comparison in tests: "+116 -116" is a press and a release of
// virtual key 116, "+c233 -c233" of the character 233.
#pragma once

#include <string>
#include <vector>

#include "platform/keyboard/keyboard_input.h"

namespace dravost {

inline std::string KeyEventTrace(const std::vector<platform::KeyEvent>& events) {
  std::string trace;
  for (const platform::KeyEvent& event : events) {
    if (!trace.empty()) {
      trace += ' ';
    }
    trace += (event.flags & platform::kKeyEventKeyUp) != 0 ? '-' : '+';
    if ((event.flags & platform::kKeyEventCharacter) != 0) {
      trace += 'c' + std::to_string(event.character);
    } else {
      trace += std::to_string(event.virtual_key);
    }
  }
  return trace;
}

}  // namespace dravost
