// What a keyboard makes of the bytes the PC sends.
//
// A display-line frame (STX, line byte 0x00 or 0x01, 16 characters, ETX) becomes the text of a
// display line, and a memory-write frame (STX, 0xA5, the address's high and low byte, the value,
// ETX) a byte of the keyboard's memory. Anything else is shown as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kbdsim {

struct MemoryWrite {
  uint16_t address = 0;
  uint8_t value = 0;

  friend bool operator==(const MemoryWrite&, const MemoryWrite&) = default;
};

// One printable report, e.g. "line 0: |RMX - Keyboard  |", "memory 03E8 := 41" or
// "bytes: 02 7F ..." for bytes outside any frame; a memory-write frame also gives its write.
struct FrameEvent {
  std::string report;
  std::optional<MemoryWrite> memory_write;

  friend bool operator==(const FrameEvent&, const FrameEvent&) = default;
};

class FrameReader {
 public:
  // Takes the bytes as they arrive and gives one event per completed frame, and one for each run
  // of bytes outside the frames.
  std::vector<FrameEvent> Feed(std::string_view bytes);

 private:
  std::string frame_;
};

}  // namespace kbdsim
