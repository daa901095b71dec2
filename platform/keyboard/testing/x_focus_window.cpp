#include "platform/keyboard/testing/x_focus_window.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include "platform/keyboard/open_x_display.h"
#include "platform/keyboard/x_keymap.h"

namespace platform {

struct XFocusWindow::Connection {
  Display* display = nullptr;
  Window window = 0;

  ~Connection() {
    if (display == nullptr) {
      return;
    }
    if (window != 0) {
      XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
  }
};

namespace {

using Clock = std::chrono::steady_clock;

// Waits until an event is queued or the deadline passes; false at the deadline.
bool WaitForEvent(Display* display, Clock::time_point deadline) {
  while (XPending(display) == 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return false;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  return true;
}

// Waits for the next event of the type on the window, dropping others; false at the deadline.
bool WaitForWindowEvent(Display* display, Window window, int type, Clock::time_point deadline) {
  while (WaitForEvent(display, deadline)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == type && event.xany.window == window) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<XFocusWindow> XFocusWindow::Open(std::string& error, const std::string& wm_class) {
  auto deadline = Clock::now() + std::chrono::seconds(5);
  auto connection = std::make_unique<Connection>();
  connection->display = OpenXDisplay();
  if (connection->display == nullptr) {
    error = "no X server: DISPLAY is not set or the server cannot be reached";
    return nullptr;
  }
  Display* display = connection->display;
  connection->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0,
                                           0, WhitePixel(display, DefaultScreen(display)));
  XSelectInput(display, connection->window, KeyPressMask | FocusChangeMask | StructureNotifyMask);
  if (!wm_class.empty()) {
    std::string name = "quorvant-test";
    std::string class_name = wm_class;
    XClassHint hint{name.data(), class_name.data()};
    XSetClassHint(display, connection->window, &hint);
  }
  XMapRaised(display, connection->window);

  if (!WaitForWindowEvent(display, connection->window, MapNotify, deadline)) {
    error = "the X server did not map the focus window";
    return nullptr;
  }
  XSetInputFocus(display, connection->window, RevertToParent, CurrentTime);
  if (!WaitForWindowEvent(display, connection->window, FocusIn, deadline)) {
    error = "the focus window did not get the input focus";
    return nullptr;
  }
  return std::unique_ptr<XFocusWindow>(new XFocusWindow(std::move(connection)));
}

XFocusWindow::XFocusWindow(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

XFocusWindow::~XFocusWindow() = default;

void XFocusWindow::CollectQueuedEvents() {
  Display* display = connection_->display;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != KeyPress) {
      continue;
    }
    char text[32];
    KeySym keysym = 0;
    int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
    presses_.push_back({event.xkey.keycode, keysym, std::string(text, length > 0 ? length : 0),
                        event.xkey.state, event.xkey.send_event != 0});
  }
}

unsigned long XFocusWindow::Id() const {
  return connection_->window;
}

void XFocusWindow::SetProcessId(unsigned long process) {
  Display* display = connection_->display;
  XChangeProperty(display, connection_->window, XInternAtom(display, "_NET_WM_PID", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&process), 1);
  XSync(display, False);
}

bool XFocusWindow::HoldsFocus() {
  Window focus = 0;
  int revert_to = 0;
  XGetInputFocus(connection_->display, &focus, &revert_to);
  return focus == connection_->window;
}

void XFocusWindow::Unmap() {
  Display* display = connection_->display;
  XUnmapWindow(display, connection_->window);
  XSync(display, False);
}

std::vector<XKeyPress> XFocusWindow::WaitForKeyPresses(size_t count,
                                                       std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  CollectQueuedEvents();
  while (presses_.size() < count && WaitForEvent(connection_->display, deadline)) {
    CollectQueuedEvents();
  }
  return presses_;
}

std::string XFocusWindow::Text() const {
  std::string text;
  for (const XKeyPress& press : presses_) {
    text += press.text;
  }
  return text;
}

void XFocusWindow::Clear() {
  presses_.clear();
}

void XFocusWindow::SetCapsLock(bool on) {
  XkbLockModifiers(connection_->display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
  XSync(connection_->display, False);
}

void XFocusWindow::SetNumLock(bool on) {
  const unsigned num_lock = XkbKeysymToModifiers(connection_->display, XK_Num_Lock);
  XkbLockModifiers(connection_->display, XkbUseCoreKbd, num_lock, on ? num_lock : 0);
  XSync(connection_->display, False);
}

bool XFocusWindow::KeymapCarries(unsigned long keysym) {
  return ReadXKeymap(connection_->display).Carries(keysym);
}

void XFocusWindow::TapKeyAsUser(unsigned long keysym) {
  Display* display = connection_->display;
  KeyCode keycode = XKeysymToKeycode(display, keysym);
  XTestFakeKeyEvent(display, keycode, True, CurrentTime);
  XTestFakeKeyEvent(display, keycode, False, CurrentTime);
  XSync(display, False);
}

void XFocusWindow::SetKeyAsUser(unsigned long keysym, bool down) {
  Display* display = connection_->display;
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, CurrentTime);
  XSync(display, False);
}

void XFocusWindow::RewriteKeymap() {
  Display* display = connection_->display;
  KeyCode keycode = XKeysymToKeycode(display, XK_F12);
  int per_keycode = 0;
  KeySym* keysyms = XGetKeyboardMapping(display, keycode, 1, &per_keycode);
  XChangeKeyboardMapping(display, keycode, per_keycode, keysyms, 1);
  XFree(keysyms);
  XSync(display, False);
}

}  // namespace platform
