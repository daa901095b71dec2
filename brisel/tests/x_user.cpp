#include "brisel/tests/x_user.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// A window may go away between two requests; its errors are answered by the failed request.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

struct XUser::State {
  Display* display = nullptr;
  XErrorHandler previous_handler = nullptr;
};

XUser::XUser() : state_(std::make_unique<State>()) {
  state_->display = XOpenDisplay(nullptr);
  state_->previous_handler = XSetErrorHandler(IgnoreError);
}

XUser::~XUser() {
  if (state_->display != nullptr) {
    XCloseDisplay(state_->display);
  }
  XSetErrorHandler(state_->previous_handler);
}

bool XUser::Connected() const {
  return state_->display != nullptr;
}

bool XUser::SeesDocked(unsigned long window) const {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(state_->display, window, &root, &parent, &children, &count)) {
    return false;
  }
  if (children != nullptr) {
    XFree(children);
  }
  XWindowAttributes attributes;
  return XGetWindowAttributes(state_->display, window, &attributes) && parent != root &&
         attributes.map_state == IsViewable && attributes.width > 0 && attributes.height > 0;
}

bool XUser::DoubleClick(unsigned long window) {
  Display* display = state_->display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    return false;
  }
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), attributes.width / 2,
                             attributes.height / 2, &x, &y, &child)) {
    return false;
  }
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);
  for (int click = 0; click < 2; ++click) {
    XTestFakeButtonEvent(display, 1, True, 50);
    XTestFakeButtonEvent(display, 1, False, 50);
  }
  XSync(display, False);
  return true;
}
