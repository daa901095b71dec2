#include "service/dravost/settings_numbers.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "keyboards/frames/key_code_number.h"

namespace dravost {

namespace {

// The text as a decimal number, blanks around it allowed; nothing when it is no number at all.
// from_chars reads it whatever the process's locale says a decimal point is.
std::optional<double> DecimalNumber(std::string_view text) {
  std::string_view number = keyboards::TrimBlanks(text);
  if (number.size() > 1 && number[0] == '+' && number[1] != '-') {
    number.remove_prefix(1);
  }
  if (number.find_first_not_of("-0123456789.") != std::string_view::npos) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<uint8_t> SoundFromText(std::string_view sound) {
  const std::optional<double> value = DecimalNumber(sound);
  if (!value || *value < 0 || *value > 255 || *value != std::floor(*value)) {
    return std::nullopt;
  }
  return static_cast<uint8_t>(*value);
}

std::optional<int> DelayMinutes(std::string_view delay) {
  const std::optional<double> value = DecimalNumber(delay);
  if (!value || *value < 1 || *value > 32767 || *value != std::floor(*value)) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace dravost
