#include <string_view>

#include "platform/keyboard/keyboard_input.h"

namespace platform {
namespace {

// The US layout's punctuation keys: each key types the character at its place in the first text,
// and with Shift the character at the same place in the second.
constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
constexpr uint8_t kPunctuationKeys[] = {0xC0, '1',  '2',  '3',  '4',  '5',  '6',
                                        '7',  '8',  '9',  '0',  0xBD, 0xBB, 0xDB,
                                        0xDD, 0xDC, 0xBA, 0xDE, 0xBC, 0xBE, 0xBF};
static_assert(kUnshifted.size() == std::size(kPunctuationKeys));
static_assert(kShifted.size() == std::size(kPunctuationKeys));

}  // namespace

// The US layout types no character above 0x7E: the Windows-1252 letters with accents and the
// symbols of the upper half have no key of their own there.
std::optional<LayoutKey> LayoutKeyFor(uint8_t character) {
  if (character >= 'A' && character <= 'Z') {
    return LayoutKey{character, true};
  }
  if (character >= 'a' && character <= 'z') {
    return LayoutKey{static_cast<uint8_t>(character - 'a' + 'A'), false};
  }
  switch (character) {
    case ' ':
      return LayoutKey{0x20, false};
    case '\b':
      return LayoutKey{0x08, false};
    case '\t':
      return LayoutKey{0x09, false};
    case '\r':
      return LayoutKey{0x0D, false};
    case 0x1B:
      return LayoutKey{0x1B, false};
    default:
      break;
  }
  if (size_t at = kUnshifted.find(static_cast<char>(character)); at != std::string_view::npos) {
    return LayoutKey{kPunctuationKeys[at], false};
  }
  if (size_t at = kShifted.find(static_cast<char>(character)); at != std::string_view::npos) {
    return LayoutKey{kPunctuationKeys[at], true};
  }
  return std::nullopt;
}

}  // namespace platform
