// The pointer of the X server that $DISPLAY names, moved and pressed through XTest as a user's
// pointing device moves and presses it, for tests of what a window makes of the real events.
// Tests that use it move the pointer of the whole server: register them with
// RESOURCE_LOCK xserver. This header includes no X header, whose macros break GoogleTest's.
#pragma once

#include <memory>
#include <string>

namespace quorvant::testing {

class XPointer {
 public:
  // Nothing, with the reason in error, when the server or its XTest extension cannot be had.
  static std::unique_ptr<XPointer> Open(std::string& error);
  ~XPointer();
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;

  // Puts the pointer at (x, y) of the screen in one jump, as a touch lands, with no motion over
  // the points between.
  void JumpTo(int x, int y);
  // Presses or releases mouse button `button` (1 the left) where the pointer is.
  void Press(unsigned button);
  void Release(unsigned button);

 private:
  struct State;
  explicit XPointer(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace quorvant::testing
