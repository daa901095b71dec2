#include "keyboards/orinda/orinda_key_codes.h"

namespace keyboards {

int16_t OrindaCodeToButton(int16_t code) {
  for (std::size_t i = 0; i < OrindaKeyCodes.size(); ++i) {
    if (OrindaKeyCodes[i] == code) {
      return static_cast<int16_t>(i + 1);
    }
  }
  return 0;
}

}  // namespace keyboards
