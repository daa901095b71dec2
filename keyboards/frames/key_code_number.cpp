#include "keyboards/frames/key_code_number.h"

#include <charconv>
#include <cmath>

namespace keyboards {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
  }
  return i;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<double> KeyCodeNumber(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    ++i;
  }
  const std::size_t start = i;
  i = SkipDigits(text, i);
  const bool integer_digits = i > start;
  bool fraction_digits = false;
  if (i < text.size() && text[i] == '.') {
    const std::size_t after_point = SkipDigits(text, i + 1);
    fraction_digits = after_point > i + 1;
    i = after_point;
  }
  if (!integer_digits && !fraction_digits) {
    return 0.0;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
      ++j;
    }
    const std::size_t exponent_end = SkipDigits(text, j);
    if (exponent_end > j) {
      i = exponent_end;
    }
  }
  // from_chars reads the matched number whatever the process's locale says a decimal point is.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value);
  if (error != std::errc() || end != text.data() + i || !std::isfinite(value)) {
    return std::nullopt;
  }
  // nearbyint rounds in the current rounding mode, which is to nearest with ties to even.
  const double whole = std::nearbyint(value);
  return negative ? -whole : whole;
}

}  // namespace keyboards
