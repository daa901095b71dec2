// Alpha2Dec, of the module Dec2Alpha_and_Alpha2Dec: the value of a digit string in a base of up
// to 91, whose digits are the characters of kDigitAlphabet, each worth its place in it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/message_box/message_box.h"

namespace velmora {

// "0" to "9", "A" to "Z", 29 signs and "a" to "z". The minus sign stands twice; a digit is worth
// the first place it has, so none is worth 62.
inline constexpr std::string_view kDigitAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ@!#$%&()=[]{}_-^~\\|/?,;.:*-+\""
    "abcdefghijklmnopqrstuvwxyz";

// The digits' value, summed in single precision, first digit highest; a character outside the
// alphabet counts as -1. Case matters: "a" is 65, so lower-case hexadecimal is no hexadecimal. A
// base above 91 gives 0 after the critical message box "Can not convert to this format. No more
// characters!".
float Alpha2Dec(std::string_view digits, uint8_t base, platform::MessageBox& message_box);

}  // namespace velmora
