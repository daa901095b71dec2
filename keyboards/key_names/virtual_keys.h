// The Windows virtual-key codes that the keyboard service names.
#pragma once

#include <cstdint>

namespace keyboards {

inline constexpr uint8_t kVkReturn = 13;
inline constexpr uint8_t kVkShift = 16;
inline constexpr uint8_t kVkControl = 17;
inline constexpr uint8_t kVkAlt = 18;
inline constexpr uint8_t kVkCapital = 20;
inline constexpr uint8_t kVkInsert = 45;
inline constexpr uint8_t kVkDelete = 46;
inline constexpr uint8_t kVkDigit0 = 48;
inline constexpr uint8_t kVkLetterA = 65;
inline constexpr uint8_t kVkNumpad0 = 96;
inline constexpr uint8_t kVkF1 = 112;

}  // namespace keyboards
