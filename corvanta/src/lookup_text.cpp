#include "corvanta/src/lookup_text.h"

#include <algorithm>
#include <cstring>

namespace corvanta {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

std::string_view TrimSpace(std::string_view text) {
  size_t start = text.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) {
    return {};
  }
  return text.substr(start, text.find_last_not_of(kWhiteSpace) + 1 - start);
}

std::string TrimmedEnd(std::string_view text) {
  size_t end = text.find_last_not_of(kWhiteSpace);
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

void SlashToDash(std::string& text) {
  std::replace(text.begin(), text.end(), '/', '-');
}

void CopyToBuffer(std::string_view text, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) {
    return;
  }
  size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace corvanta
