// The control bytes of the keyboard's frames, in both directions: STX opens a frame and ETX ends
// it; the keyboard's ACK and NAK answers carry nothing and are ignored wherever they come.
#pragma once

#include <cstdint>

namespace keyboards {

inline constexpr uint8_t kStx = 0x02;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kNak = 0x15;

}  // namespace keyboards
