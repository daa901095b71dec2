#include "settings_numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace dravost {

namespace {

// The text as a decimal number, blanks around it allowed; nothing when it is no number at all.
std::optional<double> DecimalNumber(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  const auto last = text.find_last_not_of(' ');
  const std::string trimmed(text.substr(first, last - first + 1));
  const bool decimal = trimmed.find_first_not_of("+-0123456789.") == std::string::npos;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  if (!decimal || end != trimmed.c_str() + trimmed.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int16_t PortFromComText(std::string_view com) {
  if (com.empty() || com.back() < '0' || com.back() > '9') {
    return 0;
  }
  return static_cast<int16_t>(com.back() - '0');
}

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
