// The line-settings text that OpenPort hands to the platform, "baud=%lu parity=%c data=%lu
// stop=%lu", and its parser, which accepts and rejects what the platform's own parser would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

enum class Parity { kNone, kOdd, kEven, kMark, kSpace };
enum class StopBits { kOne, kOneAndHalf, kTwo };

struct LineSettings {
  uint32_t baud = 0;
  Parity parity = Parity::kNone;
  uint8_t data_bits = 8;
  StopBits stop_bits = StopBits::kOne;

  friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// The text built from OpenPort's four line arguments. A parity character of 0 ends the text
// there, as it ends the zero-terminated text that the platform is handed.
std::string FormatLineSettings(uint32_t baud, uint8_t parity, uint32_t data_bits,
                               uint32_t stop_bits);

// Keys baud, parity, data and stop, each once, in any order and any case, separated by blanks:
// baud a decimal number 1 to 4294967295, parity one of the letters n, o, e, m, s, data 5 to 8,
// stop 1, 1.5 or 2. Nothing when the text is anything else.
std::optional<LineSettings> ParseLineSettings(std::string_view text);

}  // namespace corvanta
