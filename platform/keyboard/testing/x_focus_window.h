// A small X client for end-to-end tests of keystrokes: it maps a window of its own on the X server
// that $DISPLAY names, takes the input focus and collects the key presses that arrive there, with
// the keysym and the characters that XLookupString gives for each (so Shift, Caps Lock and the
// server's layout count as they would for any application).
//
//   std::string error;
//   auto window = platform::XFocusWindow::Open(error);
//   if (!window) GTEST_SKIP() << error;
//   window->SetCapsLock(false);
//   ... send key events through the backend under test ...
//   auto presses = window->WaitForKeyPresses(3, std::chrono::seconds(5));
//   EXPECT_EQ(window->Text(), "ab.");
//
// Tests that use it hold the input focus of the whole server: register them with
// RESOURCE_LOCK xserver so that no two of them run at once. This header includes no X header, whose
// macros (None, Bool, Status) break GoogleTest's; keysyms come from <X11/keysym.h>, which is safe.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The modifier bits of XKeyPress::state, as X numbers them.
inline constexpr unsigned kXShiftMask = 1u << 0;
inline constexpr unsigned kXLockMask = 1u << 1;
inline constexpr unsigned kXControlMask = 1u << 2;
inline constexpr unsigned kXMod1Mask = 1u << 3;  // Alt

struct XKeyPress {
  unsigned keycode = 0;
  unsigned long keysym = 0;  // after Shift and Caps Lock, e.g. XK_A for a shifted a
  std::string text;          // the characters typed, Latin-1; empty for F5, Shift and the like
  unsigned state = 0;        // the modifier bits at the press: kXShiftMask, kXLockMask...
  bool synthetic = false;    // sent by a client to this window alone (XSendEvent)
};

class XFocusWindow {
 public:
  // Opens a connection to $DISPLAY, maps the window, gives it the input focus and waits until the
  // server confirms the focus. Nothing, with the reason in error, when that fails within seconds.
  // A server that is resetting is waited for (see OpenXDisplay); while the window is open, the
  // server does not reset. With wm_class, the window's WM_CLASS has that class, as a program's
  // main window has.
  static std::unique_ptr<XFocusWindow> Open(std::string& error, const std::string& wm_class = "");
  ~XFocusWindow();
  XFocusWindow(const XFocusWindow&) = delete;
  XFocusWindow& operator=(const XFocusWindow&) = delete;

  // The window's X id.
  unsigned long Id() const;

  // Sets _NET_WM_PID, which names the process that shows the window.
  void SetProcessId(unsigned long process);

  // Whether the window holds the server's input focus now.
  bool HoldsFocus();

  // Takes the window off the screen (unmaps it) and waits until the server has done it.
  void Unmap();

  // Collects key presses until at least count have arrived since Open or the last Clear, or until
  // the time-out; gives all of them in the order they came.
  std::vector<XKeyPress> WaitForKeyPresses(size_t count, std::chrono::milliseconds timeout);

  // The characters of every press collected so far.
  std::string Text() const;

  // Forgets the presses collected so far; key events already queued are still collected.
  void Clear();

  // Locks or unlocks Caps Lock on the server, so that a test starts from a known state, and waits
  // until the server has done it.
  void SetCapsLock(bool on);

  // The same for Num Lock.
  void SetNumLock(bool on);

  // Whether any key of the server's keymap carries the keysym now.
  bool KeymapCarries(unsigned long keysym);

  // Presses and releases the key that carries the keysym, as a user at the keyboard would: through
  // XTest on this window's own connection, not through the backend under test.
  void TapKeyAsUser(unsigned long keysym);

  // Presses or releases the key alone, the same way, and waits until the server has done it.
  void SetKeyAsUser(unsigned long keysym, bool down);

  // Writes one key's keysyms back into the server's keymap unchanged, which tells every client that
  // the keymap changed.
  void RewriteKeymap();

 private:
  struct Connection;
  explicit XFocusWindow(std::unique_ptr<Connection> connection);
  void CollectQueuedEvents();

  std::unique_ptr<Connection> connection_;
  std::vector<XKeyPress> presses_;
};

}  // namespace platform
