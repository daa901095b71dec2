// The cash-register protocol's bytes on the line.
//
// They are the control bytes, the check digits of both directions, and the frame in which a command
// goes to the register: STX, the command's bytes as they stand (nothing escaped, no length limit),
// two check digits, ETX. The library's link and the simulated register both speak it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cash_register {

// STX opens a frame and ETX ends it, in both directions; ENQ asks the register for attention; ACK
// accepts and NAK rejects (the register's answer to ENQ and to a frame, the PC's to a response);
// CAN, sent three times before each ENQ, clears the register's input.
inline constexpr uint8_t kStx = 0x02;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr uint8_t kEnq = 0x05;
inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kNak = 0x15;
inline constexpr uint8_t kCan = 0x18;

// The check value of both directions: the sum of the bytes, taken as unsigned, modulo 256, then
// modulo 100.
uint8_t EcrCheckValue(std::string_view bytes);

// The check value as two decimal digits with a leading zero.
std::string EcrCheckDigits(uint8_t check_value);

// STX, the command, its check value as two decimal digits with a leading zero, ETX: "?/" is
// 02 3F 2F 31 30 03, the empty command 02 30 30 03.
std::string EcrFrame(std::string_view command);

}  // namespace cash_register
