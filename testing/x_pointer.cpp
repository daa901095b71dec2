#include "testing/x_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <utility>

namespace quorvant::testing {

struct XPointer::State {
  Display* display = nullptr;
};

XPointer::XPointer(std::unique_ptr<State> state) : state_(std::move(state)) {}

XPointer::~XPointer() {
  XCloseDisplay(state_->display);
}

std::unique_ptr<XPointer> XPointer::Open(std::string& error) {
  auto state = std::make_unique<State>();
  state->display = XOpenDisplay(nullptr);
  if (state->display == nullptr) {
    error = "cannot open the X display";
    return nullptr;
  }
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(state->display, &event_base, &error_base, &major, &minor)) {
    XCloseDisplay(state->display);
    error = "the X server has no XTest extension";
    return nullptr;
  }
  return std::unique_ptr<XPointer>(new XPointer(std::move(state)));
}

// Each event reaches the server before the call returns.
void XPointer::JumpTo(int x, int y) {
  XTestFakeMotionEvent(state_->display, -1, x, y, CurrentTime);
  XSync(state_->display, False);
}

void XPointer::Press(unsigned button) {
  XTestFakeButtonEvent(state_->display, button, True, CurrentTime);
  XSync(state_->display, False);
}

void XPointer::Release(unsigned button) {
  XTestFakeButtonEvent(state_->display, button, False, CurrentTime);
  XSync(state_->display, False);
}

}  // namespace quorvant::testing
