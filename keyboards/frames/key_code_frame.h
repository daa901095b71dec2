// The key-code frame (keyboard to PC): STX, the key's number as decimal digits, ETX. The collector
// takes the bytes of one keyboard's port one at a time by the receiver's rules; a simulated
// keyboard builds the frames it sends with KeyCodeFrame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keyboards/frames/control_bytes.h"

namespace keyboards {

// A frame text longer than this is no key number; a frame whose ETX does not come before it is
// dropped instead of growing for ever.
inline constexpr std::size_t kMaxKeyCodeFrameLength = 64;

// The frame that sends TEXT, a key's number as the keyboard writes it.
std::string KeyCodeFrame(std::string_view text);

class KeyCodeFrameCollector {
 public:
  // Takes one byte: ACK and NAK are ignored wherever they come; bytes outside a frame are dropped;
  // an STX inside a frame keeps what was collected. Gives the frame's text at its ETX.
  std::optional<std::string> Add(uint8_t byte);

  bool InFrame() const { return in_frame_; }
  const std::string& FrameBuffer() const { return frame_buffer_; }

 private:
  bool in_frame_ = false;
  std::string frame_buffer_;
};

}  // namespace keyboards
