/*
 * Watches the X server's root window for top-level windows being mapped, so that a test can pick
 * out a program's window by its WM_CLASS instance name, read its UTF-8 title and ask it to close.
 * The constructor subscribes to map events before any are expected. Next drains the events Xlib
 * already holds and then sleeps on the connection's socket until the deadline. Title, Close and
 * Instance each look up the atoms they need on every call.
 */
#include "config/velmora/tests/mapped_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

namespace velmora::testing {

MappedWindows::MappedWindows() : display_(XOpenDisplay(nullptr)) {
  if (display_ != nullptr) {
    // SubstructureNotifyMask on the root brings a MapNotify for each window mapped directly under
    // it. XSync makes the selection take effect before the constructor returns, so no map after
    // construction is missed.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
}

MappedWindows::~MappedWindows() {
  if (display_ != nullptr) {
    XCloseDisplay(display_);
  }
}

std::optional<unsigned long> MappedWindows::Next(const std::string& instance,
                                                 std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    // Buffered events come first: poll only wakes for bytes still on the socket, not for events
    // Xlib has already read.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      // Events of other types and windows of other instances are dropped here, so a later call
      // never sees them.
      if (event.type == MapNotify && Instance(event.xmap.window) == instance) {
        return event.xmap.window;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    // A timeout (0) or an error (-1) from poll ends the wait with nothing. For example, with 120
    // ms left it sleeps at most 120 ms.
    if (left.count() <= 0 || poll(&connection, 1, static_cast<int>(left.count())) <= 0) {
      return std::nullopt;
    }
  }
}

std::string MappedWindows::Title(unsigned long window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length is counted in 32-bit units, so at most 4096 bytes of the title are read.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display_, "UTF8_STRING", False), &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return title;
}

void MappedWindows::Close(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

std::string MappedWindows::Instance(unsigned long window) {
  XClassHint hint{};
  // A zero return means the window has no WM_CLASS. The empty instance it yields is not equal to
  // any non-empty name.
  if (XGetClassHint(display_, window, &hint) == 0) {
    return "";
  }
  std::string instance = hint.res_name != nullptr ? hint.res_name : "";
  XFree(hint.res_name);
  XFree(hint.res_class);
  return instance;
}

}  // namespace velmora::testing
