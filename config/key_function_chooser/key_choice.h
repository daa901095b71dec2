// The entry that the key-function chooser makes of its active row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The chooser's rows, as ChoiceMode keeps the one chosen last.
enum ChoiceRow : uint8_t {
  kCharacterRow = 0,
  kKeyRow = 1,
  kExecutableRow = 2,
};

// Character: the text without blanks at both ends. Key: the combo box's text, after "CAP" when
// Caps Lock is checked. Executable: "RUN" and the command line as it stands. Nothing is checked:
// the service types any text that is no key name.
std::string KeyChoiceText(ChoiceRow row, std::string_view character, std::string_view key,
                          bool caps_lock, std::string_view executable);

}  // namespace velmora
