// The cash-register protocol's bytes on the line: the control bytes, the check digits of both
// directions, and the frame in which a command goes to the register: STX, the command's bytes as
// they stand (nothing escaped, no length limit), two check digits, ETX.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "keyboards/frames/control_bytes.h"

namespace keyboards {

// Besides STX, ETX, ACK and NAK: ENQ asks the register for attention, and CAN, sent three times
// before each ENQ, clears its input.
inline constexpr uint8_t kEnq = 0x05;
inline constexpr uint8_t kCan = 0x18;

// The check value of both directions: the sum of the bytes, taken as unsigned, modulo 256, then
// modulo 100.
uint8_t EcrCheckValue(std::string_view bytes);

// The check value as two decimal digits with a leading zero.
std::string EcrCheckDigits(uint8_t check_value);

// STX, the command, its check value as two decimal digits with a leading zero, ETX: "?/" is
// 02 3F 2F 31 30 03, the empty command 02 30 30 03.
std::string EcrFrame(std::string_view command);

}  // namespace keyboards
