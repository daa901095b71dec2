#include "config/key_function_chooser/key_choice.h"

#include "keyboards/frames/key_code_number.h"

namespace velmora {

std::string KeyChoiceText(ChoiceRow row, std::string_view character, std::string_view key,
                          bool caps_lock, std::string_view executable) {
  switch (row) {
    case kCharacterRow:
      return std::string(keyboards::TrimBlanks(character));
    case kKeyRow:
      return (caps_lock ? "CAP" : "") + std::string(key);
    case kExecutableRow:
      break;
  }
  return "RUN" + std::string(executable);
}

}  // namespace velmora
