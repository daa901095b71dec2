#include "corvanta/src/line_settings.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace corvanta {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// An unsigned decimal number of at most 32 bits, digits only: from_chars takes no sign, blank or
// base prefix for an unsigned type.
std::optional<uint32_t> ParseNumber(std::string_view text) {
  const char* const end = text.data() + text.size();
  uint32_t value = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

std::optional<Parity> ParseParity(std::string_view text) {
  if (text.size() != 1) {
    return std::nullopt;
  }
  switch (std::tolower(static_cast<unsigned char>(text[0]))) {
    case 'n':
      return Parity::kNone;
    case 'o':
      return Parity::kOdd;
    case 'e':
      return Parity::kEven;
    case 'm':
      return Parity::kMark;
    case 's':
      return Parity::kSpace;
    default:
      return std::nullopt;
  }
}

std::optional<StopBits> ParseStopBits(std::string_view text) {
  if (text == "1") {
    return StopBits::kOne;
  }
  if (text == "1.5") {
    return StopBits::kOneAndHalf;
  }
  if (text == "2") {
    return StopBits::kTwo;
  }
  return std::nullopt;
}

}  // namespace

std::string FormatLineSettings(uint32_t baud, uint8_t parity, uint32_t data_bits,
                               uint32_t stop_bits) {
  char text[260];
  std::snprintf(text, sizeof text, "baud=%lu parity=%c data=%lu stop=%lu",
                static_cast<unsigned long>(baud), parity, static_cast<unsigned long>(data_bits),
                static_cast<unsigned long>(stop_bits));
  return std::string(text);
}

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
  LineSettings settings;
  bool have_baud = false;
  bool have_parity = false;
  bool have_data = false;
  bool have_stop = false;

  size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(text[pos])) {
      ++pos;
    }
    if (pos == text.size()) {
      break;
    }
    size_t end = pos;
    while (end < text.size() && !IsBlank(text[end])) {
      ++end;
    }
    std::string_view item = text.substr(pos, end - pos);
    pos = end;

    size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      return std::nullopt;
    }
    std::string_view key = item.substr(0, equals);
    std::string_view value = item.substr(equals + 1);

    if (EqualsIgnoringCase(key, "baud") && !have_baud) {
      std::optional<uint32_t> baud = ParseNumber(value);
      if (!baud || *baud == 0) {
        return std::nullopt;
      }
      settings.baud = *baud;
      have_baud = true;
    } else if (EqualsIgnoringCase(key, "parity") && !have_parity) {
      std::optional<Parity> parity = ParseParity(value);
      if (!parity) {
        return std::nullopt;
      }
      settings.parity = *parity;
      have_parity = true;
    } else if (EqualsIgnoringCase(key, "data") && !have_data) {
      std::optional<uint32_t> data = ParseNumber(value);
      if (!data || *data < 5 || *data > 8) {
        return std::nullopt;
      }
      settings.data_bits = static_cast<uint8_t>(*data);
      have_data = true;
    } else if (EqualsIgnoringCase(key, "stop") && !have_stop) {
      std::optional<StopBits> stop = ParseStopBits(value);
      if (!stop) {
        return std::nullopt;
      }
      settings.stop_bits = *stop;
      have_stop = true;
    } else {
      return std::nullopt;
    }
  }
  if (!have_baud || !have_parity || !have_data || !have_stop) {
    return std::nullopt;
  }
  return settings;
}

}  // namespace corvanta
