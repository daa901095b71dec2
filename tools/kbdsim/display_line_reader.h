// What a keyboard makes of the bytes the PC sends: display-line frames (STX, line byte 0x00 or
// 0x01, 16 characters, ETX) become the text of a display line; anything else is shown as bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kbdsim {

class DisplayLineReader {
 public:
  // Takes the bytes as they arrive and gives one printable report per completed frame, e.g.
  // "line 0: |RMX - Keyboard  |", and one "bytes: 02 A5 ..." for bytes outside any frame.
  std::vector<std::string> Feed(std::string_view bytes);

 private:
  std::string frame_;
};

}  // namespace kbdsim
