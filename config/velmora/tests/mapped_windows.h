// The windows that programs map on the X server that $DISPLAY names, heard through the root
// window, as a window manager hears them; it reads their titles and closes them as one does.
//
// Like XFocusWindow, this header includes no X header: Xlib's macros break GoogleTest's.
#pragma once

#include <chrono>
#include <optional>
#include <string>

// Xlib's connection, which it calls Display.
struct _XDisplay;

namespace velmora::testing {

class MappedWindows {
 public:
  // Hears only the windows mapped from now on.
  MappedWindows();
  ~MappedWindows();
  MappedWindows(const MappedWindows&) = delete;
  MappedWindows& operator=(const MappedWindows&) = delete;

  // False when there is no X server to reach.
  bool Connected() const { return display_ != nullptr; }

  // The next window mapped by a program whose instance name (WM_CLASS) is INSTANCE; nothing when
  // none comes within WAIT.
  std::optional<unsigned long> Next(const std::string& instance, std::chrono::milliseconds wait);

  // The title a window manager shows: _NET_WM_NAME, in UTF-8.
  std::string Title(unsigned long window);

  // Asks the window to close, as a window manager's close button does.
  void Close(unsigned long window);

 private:
  std::string Instance(unsigned long window);

  _XDisplay* display_;
};

}  // namespace velmora::testing
