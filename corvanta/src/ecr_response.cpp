#include "corvanta/src/ecr_response.h"

#include "cash_register/frames/ecr_frame.h"

namespace corvanta {

namespace {

using cash_register::EcrCheckValue;
using cash_register::kEtx;

// Positions of the fields and their separators, counted from the first byte after STX.
constexpr size_t kStatusAt = 0;
constexpr size_t kFlagsAt = 3;
constexpr size_t kThirdFieldAt = 6;
constexpr size_t kSeparators[] = {2, 5, 8};
constexpr size_t kDataAt = 9;

bool IsScanSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

// One "%02X" conversion of the text at from; a zero byte ends the text.
std::optional<int32_t> ScanHexField(const std::string& text, size_t from) {
  size_t at = from;
  while (at < text.size() && IsScanSpace(text[at])) {
    ++at;
  }
  size_t width = 2;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
    --width;
  }
  uint32_t value = 0;
  size_t digits = 0;
  for (; digits < width && at < text.size() && HexDigit(text[at]) >= 0; ++digits, ++at) {
    value = value * 16 + static_cast<uint32_t>(HexDigit(text[at]));
  }
  if (digits == 0) {
    return std::nullopt;
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace

bool EcrResponseCollector::Add(uint8_t byte) {
  if (byte == kEtx) {
    return true;
  }
  // The last place of the buffer is the ETX's.
  if (size_ + 1 >= buffer_.size()) {
    overflowed_ = true;
    return false;
  }
  buffer_[size_++] = static_cast<char>(byte);
  return false;
}

std::optional<EcrResponse> ParseEcrResponse(std::string_view body) {
  size_t n = body.size();
  if (n < kShortestEcrResponse) {
    return std::nullopt;
  }
  uint8_t check = static_cast<uint8_t>(10 * (static_cast<uint8_t>(body[n - 2]) - '0') +
                                       (static_cast<uint8_t>(body[n - 1]) - '0'));
  if (check != EcrCheckValue(body.substr(0, n - 2))) {
    return std::nullopt;
  }
  // The fields are read from the text as it stands once a zero ends it before the check digits
  // and the field separators are blanks. In an 11-byte response the third field's separator is
  // also the one before the check digits, and ends up a blank, so a scan may run on into them.
  std::string text(body);
  text[n - 3] = '\0';
  for (size_t at : kSeparators) {
    text[at] = ' ';
  }
  EcrResponse response;
  std::optional<int32_t> status = ScanHexField(text, kStatusAt);
  std::optional<int32_t> flags = status ? ScanHexField(text, kFlagsAt) : std::nullopt;
  std::optional<int32_t> third = flags ? ScanHexField(text, kThirdFieldAt) : std::nullopt;
  if (!third) {
    return std::nullopt;
  }
  response.status = *status;
  response.flags = *flags;
  response.third_field = *third;
  if (n > kShortestEcrResponse) {
    response.data = std::string(body.substr(kDataAt, n - 3 - kDataAt));
  }
  return response;
}

}  // namespace corvanta
