// The windows of other programs that the on-screen keyboard types into: a top-level window found
// by its class, the process that shows it, the keyboard focus given to it, and a key-down message
// sent to it alone. On X a window's class is the class part of its WM_CLASS, its process the
// _NET_WM_PID that its program sets, and the key-down message a synthetic key press event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A top-level window of the desktop; 0 names none.
using WindowId = unsigned long;

// Used from one thread. A window may go away at any moment: whatever is asked of it then does
// nothing, and the program goes on.
class TopLevelWindows {
 public:
  virtual ~TopLevelWindows() = default;

  // The first top-level window whose class is class_name (SameWindowClass); 0 when there is none.
  virtual WindowId FindByClass(std::string_view class_name) = 0;

  // The process that shows the window; 0 when its program does not say, or for no window.
  virtual uint32_t ProcessOf(WindowId window) = 0;

  // Gives the window the keyboard focus. Nothing happens for 0, for a window gone or one that is
  // not shown: the focus never goes to no window.
  virtual void SetFocus(WindowId window) = 0;

  // Sends the window alone a key-down message of the virtual key, which its program may act on or
  // not; the message's key-data word has no counterpart on X. Nothing happens for 0 or a window
  // gone.
  virtual void PostKeyDown(WindowId window, uint8_t virtual_key) = 0;
};

// Whether two class names name one class, as the platform compares them: ASCII letters without
// regard to case, every other byte as it is.
bool SameWindowClass(std::string_view a, std::string_view b);

// The windows of the X server that the keystrokes go to, on a connection of their own: unless
// QUORVANT_KEYBOARD names the uinput or the recorder backend, the server that $DISPLAY names.
// Where keystrokes go elsewhere, or the server cannot be reached, windows that find nothing.
std::unique_ptr<TopLevelWindows> OpenTopLevelWindows();

// The X server's windows; nothing, with the reason in error, when the server cannot be reached.
// Without a window manager's _NET_CLIENT_LIST, the top-level windows are found among the root's
// children and their descendants: a window with a WM_CLASS is a program's window, one without it
// (a frame) is looked into.
std::unique_ptr<TopLevelWindows> OpenXTopLevelWindows(std::string& error);

// Windows that find nothing, so that nothing gets the focus or a message.
std::unique_ptr<TopLevelWindows> NoTopLevelWindows();

}  // namespace platform
