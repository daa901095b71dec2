#include "keyboards/settings_layout/com_port.h"

namespace keyboards {

int16_t PortFromComText(std::string_view com) {
  if (com.empty() || com.back() < '0' || com.back() > '9') {
    return 0;
  }
  return static_cast<int16_t>(com.back() - '0');
}

}  // namespace keyboards
