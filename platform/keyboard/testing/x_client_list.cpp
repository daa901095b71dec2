#include "platform/keyboard/testing/x_client_list.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/keyboard/open_x_display.h"

namespace platform {

struct XClientList::Connection {
  Display* display = nullptr;
  Atom list = None;

  ~Connection() {
    XDeleteProperty(display, DefaultRootWindow(display), list);
    XCloseDisplay(display);
  }
};

std::unique_ptr<XClientList> XClientList::Set(const std::vector<unsigned long>& windows,
                                              std::string& error) {
  Display* display = OpenXDisplay();
  if (display == nullptr) {
    error = "no X server: DISPLAY is not set or the server cannot be reached";
    return nullptr;
  }
  auto connection = std::make_unique<Connection>();
  connection->display = display;
  connection->list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  std::vector<unsigned long> items = windows;
  XChangeProperty(display, DefaultRootWindow(display), connection->list, XA_WINDOW, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  XSync(display, False);
  return std::unique_ptr<XClientList>(new XClientList(std::move(connection)));
}

XClientList::XClientList(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

XClientList::~XClientList() = default;

}  // namespace platform
