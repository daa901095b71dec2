#include "config/keyboard_link/orinda_button_to_code.h"

#include <cstddef>

#include "keyboards/orinda/orinda_key_codes.h"

namespace velmora {

int16_t OrindaButtonToCode(int16_t position) {
  if (position < 1 || static_cast<std::size_t>(position) > keyboards::OrindaKeyCodes.size()) {
    return 0;
  }
  return keyboards::OrindaKeyCodes[static_cast<std::size_t>(position) - 1];
}

}  // namespace velmora
