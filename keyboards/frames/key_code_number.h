// The number in a key-code frame's text.
#pragma once

#include <optional>
#include <string_view>

namespace keyboards {

// The text without blanks at both ends.
std::string_view TrimBlanks(std::string_view text);

// The decimal number that the text begins with (sign, digits, fraction, exponent), rounded to a
// whole number with halves to even; 0 when the text begins with no number, nothing when the number
// lies beyond what a double holds (1e400, 1e-400).
std::optional<double> KeyCodeNumber(std::string_view text);

}  // namespace keyboards
