// Stands in for a window manager's list of the windows it manages, for tests of how another
// program's window is found: the root window's _NET_CLIENT_LIST, set while the object lives.
//
// Like XFocusWindow, this header includes no X header.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class XClientList {
 public:
  // Sets the list on the X server that $DISPLAY names; nothing, with the reason in error, when the
  // server cannot be reached.
  static std::unique_ptr<XClientList> Set(const std::vector<unsigned long>& windows,
                                          std::string& error);
  // Removes the list again.
  ~XClientList();
  XClientList(const XClientList&) = delete;
  XClientList& operator=(const XClientList&) = delete;

 private:
  struct Connection;
  explicit XClientList(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

}  // namespace platform
