#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/keyboard/open_x_display.h"
#include "platform/keyboard/top_level_windows.h"
#include "platform/keyboard/virtual_key_table.h"
#include "platform/keyboard/x_own_connections.h"

namespace platform {
namespace {

// Every request that names another program's window is made synchronously on a connection whose
// refused requests are ignored, so that a window that went away costs the request and nothing else.
class XTopLevelWindows final : public TopLevelWindows {
 public:
  explicit XTopLevelWindows(Display* display) : display_(display) {
    AdoptXConnection(display_, XRequestErrors::kIgnored);
    XSetIOErrorExitHandler(display_, &XTopLevelWindows::OnExit, this);
    client_list_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    process_id_ = XInternAtom(display_, "_NET_WM_PID", False);
  }

  ~XTopLevelWindows() override {
    XCloseDisplay(display_);
    ReleaseXConnection(display_);
  }

  XTopLevelWindows(const XTopLevelWindows&) = delete;
  XTopLevelWindows& operator=(const XTopLevelWindows&) = delete;

  WindowId FindByClass(std::string_view class_name) override {
    if (lost_) {
      return 0;
    }
    if (const std::optional<std::vector<Window>> listed = ClientList()) {
      const auto found = std::find_if(listed->begin(), listed->end(),
                                      [&](Window window) { return HasClass(window, class_name); });
      return found == listed->end() ? 0 : *found;
    }
    return FindInTree(DefaultRootWindow(display_), class_name);
  }

  uint32_t ProcessOf(WindowId window) override {
    if (window == 0 || lost_) {
      return 0;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    uint32_t process = 0;
    if (XGetWindowProperty(display_, window, process_id_, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
      // Xlib hands 32-bit items over as longs.
      process = static_cast<uint32_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
      XFree(data);
    }
    return process;
  }

  void SetFocus(WindowId window) override {
    if (window == 0 || lost_) {
      return;
    }
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
  }

  void PostKeyDown(WindowId window, uint8_t virtual_key) override {
    if (window == 0 || lost_) {
      return;
    }
    const VirtualKeyRow* key = FindVirtualKey(virtual_key);
    const KeyCode keycode = key == nullptr ? 0 : XKeysymToKeycode(display_, key->x_keysym);
    if (keycode == 0) {
      return;
    }
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.display = display_;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = keycode;
    XSendEvent(display_, window, False, KeyPressMask, &event);
    XSync(display_, False);
  }

 private:
  static void OnExit(Display* /*display*/, void* self) {
    static_cast<XTopLevelWindows*>(self)->lost_ = true;
    std::cerr
        << "windows: the connection to the X server is lost; no window is found from now on\n";
  }

  // The window manager's list of the windows it manages, oldest first; nothing without a manager.
  std::optional<std::vector<Window>> ClientList() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<std::vector<Window>> listed;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), client_list_, 0, 1 << 16, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32) {
      const auto* windows = reinterpret_cast<const unsigned long*>(data);
      listed.emplace(windows, windows + count);
    }
    if (data != nullptr) {
      XFree(data);
    }
    return listed;
  }

  // The class of a window that has a WM_CLASS; nothing for one without, or one gone.
  std::optional<std::string> ClassOf(Window window) {
    XClassHint hint{};
    if (XGetClassHint(display_, window, &hint) == 0) {
      return std::nullopt;
    }
    std::string class_name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return class_name;
  }

  bool HasClass(Window window, std::string_view class_name) {
    const std::optional<std::string> own = ClassOf(window);
    return own && SameWindowClass(*own, class_name);
  }

  // The root's children bottom to top, each program's window before the next; a window without a
  // WM_CLASS is a frame or a container, whose children are looked at in its place.
  WindowId FindInTree(Window parent, std::string_view class_name) {
    for (Window child : Children(parent)) {
      if (const std::optional<std::string> own = ClassOf(child)) {
        if (SameWindowClass(*own, class_name)) {
          return child;
        }
      } else if (const WindowId found = FindInTree(child, class_name)) {
        return found;
      }
    }
    return 0;
  }

  std::vector<Window> Children(Window parent) {
    Window root = 0;
    Window parent_of = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> listed;
    if (XQueryTree(display_, parent, &root, &parent_of, &children, &count) != 0) {
      listed.assign(children, children + count);
    }
    if (children != nullptr) {
      XFree(children);
    }
    return listed;
  }

  Display* display_;
  Atom client_list_ = None;
  Atom process_id_ = None;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<TopLevelWindows> OpenXTopLevelWindows(std::string& error) {
  Display* display = OpenXDisplay();
  if (display == nullptr) {
    error = "the X display cannot be opened (DISPLAY is not set or the server is not running)";
    return nullptr;
  }
  return std::make_unique<XTopLevelWindows>(display);
}

}  // namespace platform
