// The line-settings parser on any text: it must accept only what it can describe, and a text
// built back from what it accepted must parse to the same settings.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "corvanta/src/line_settings.h"

namespace {

char ParityLetter(corvanta::Parity parity) {
  switch (parity) {
    case corvanta::Parity::kNone:
      return 'n';
    case corvanta::Parity::kOdd:
      return 'o';
    case corvanta::Parity::kEven:
      return 'e';
    case corvanta::Parity::kMark:
      return 'm';
    case corvanta::Parity::kSpace:
      return 's';
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<corvanta::LineSettings> settings = corvanta::ParseLineSettings(text);
  if (!settings) {
    return 0;
  }
  if (settings->baud == 0 || settings->data_bits < 5 || settings->data_bits > 8) {
    std::abort();
  }
  if (settings->stop_bits == corvanta::StopBits::kOneAndHalf) {
    return 0;
  }
  uint32_t stop = settings->stop_bits == corvanta::StopBits::kOne ? 1 : 2;
  std::optional<corvanta::LineSettings> again =
      corvanta::ParseLineSettings(corvanta::FormatLineSettings(
          settings->baud, static_cast<uint8_t>(ParityLetter(settings->parity)), settings->data_bits,
          stop));
  if (again != settings) {
    std::abort();
  }
  return 0;
}
