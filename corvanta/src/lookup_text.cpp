#include "corvanta/src/lookup_text.h"

#include <algorithm>
#include <cstring>

namespace corvanta {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

char* TrimSpace(char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  std::string_view view(text);
  size_t end = view.find_last_not_of(kWhiteSpace);
  text[end == std::string_view::npos ? 0 : end + 1] = '\0';
  return text + std::min(view.find_first_not_of(kWhiteSpace), std::strlen(text));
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
