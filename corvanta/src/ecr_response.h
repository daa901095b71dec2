// The register's response: STX, at least 11 bytes, ETX. Between STX and ETX: status, flags and a
// third field, each two hexadecimal digits followed by a separator, then the data and one more
// separator when there are data, then two check digits over everything before them:
// "00/00/00/73" (status 0, no data), "00/00/00/1234/66" (data "1234").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

// The bytes between STX and ETX, and the ETX, fit in this many bytes.
inline constexpr size_t kEcrResponseBufferSize = 300;
inline constexpr size_t kShortestEcrResponse = 11;

struct EcrResponse {
  int32_t status = 0;
  int32_t flags = 0;
  int32_t third_field = 0;
  // The bytes between the third field's separator and the one before the check digits.
  std::string data;
};

// Gathers the bytes that follow the response's STX until its ETX. A response that would not fit
// the buffer is read on to its ETX without keeping what does not fit, and is then a bad one.
class EcrResponseCollector {
 public:
  // Takes the next byte; true when it was the ETX.
  bool Add(uint8_t byte);
  // Whether the bytes so far outgrew the buffer.
  bool Overflowed() const { return overflowed_; }
  // The bytes before the ETX (as far as they fit).
  std::string_view Body() const { return std::string_view(buffer_.data(), size_); }

 private:
  std::array<char, kEcrResponseBufferSize> buffer_{};
  size_t size_ = 0;
  bool overflowed_ = false;
};

// The fields of the bytes between STX and ETX, or nothing for a bad response: shorter than 11
// bytes, check digits that do not match, or a status, flags or third field that reads no number.
// The check digits count as 10 * (first - '0') + (second - '0'), modulo 256, digits or not. Each
// field is read as two hexadecimal digits are read by a "%02X" scan: leading white space skipped
// (the separators count as blanks), an optional sign, at most two characters.
std::optional<EcrResponse> ParseEcrResponse(std::string_view body);

}  // namespace corvanta
