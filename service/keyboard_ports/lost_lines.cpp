// Keyboards whose line went away: a USB adapter pulled, or the other end of a pseudo-terminal
// closed. Such a port stays dead even when the device is back, so the service closes it and opens
// the same COM port again until it can.
#include <algorithm>
#include <cstdio>

#include "service/keyboard_ports/keyboard_ports.h"

namespace dravost {

bool KeyboardPorts::CloseIfHungUp(int16_t port) {
  if (!PortOpen(port) || corvanta_.PortHungUp(port) == 0) {
    return false;
  }
  std::fprintf(stderr,
               "dravost: the keyboard on COM%d has hung up; its port is opened again once the "
               "keyboard is back\n",
               port);
  corvanta_.ClosePort(port);
  port_open_[port] = false;
  port_gone_[port] = true;
  display_write_failed_[port] = false;
  if (hang_up_notice_) {
    hang_up_notice_(port);
  }
  return true;
}

bool KeyboardPorts::AnyPortGone() const {
  return std::find(port_gone_.begin(), port_gone_.end(), true) != port_gone_.end();
}

// A port stays gone until it opens; the greeting may let a stop close every port meanwhile, which
// ends the tries.
void KeyboardPorts::ReopenGonePorts() {
  for (int16_t port = 0; port <= kMaxPort; ++port) {
    if (!port_gone_[port] || corvanta_.OpenPort(port, 9600, 'n', 8, 1) != 1) {
      continue;
    }
    port_gone_[port] = false;
    port_open_[port] = true;
    std::fprintf(stderr, "dravost: the keyboard on COM%d is back\n", port);
    GreetKeyboard(port);
  }
}

}  // namespace dravost
