#pragma once

#include <memory>

// A user at the X server: sees whether a window shows docked inside another one and double
// clicks on it through the XTest extension. Kept apart because Xlib's macros clash with Qt and
// GoogleTest.
class XUser {
 public:
  // Connects to the server on DISPLAY.
  XUser();
  ~XUser();

  bool Connected() const;
  // True when `window` is mapped, viewable, not empty and a child of some window other than the
  // root window.
  bool SeesDocked(unsigned long window) const;
  // Moves the pointer to the middle of `window` and clicks the left button twice.
  bool DoubleClick(unsigned long window);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
