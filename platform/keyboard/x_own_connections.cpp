#include "platform/keyboard/x_own_connections.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct OwnConnection {
  Display* display = nullptr;
  XRequestErrors errors = XRequestErrors::kToProcessHandler;
};

struct OwnConnections {
  std::mutex mutex;
  std::vector<OwnConnection> connections;
  // The handlers the process had, set once ours are installed.
  XIOErrorHandler previous_io = nullptr;
  XErrorHandler previous_error = nullptr;
};

OwnConnections& Own() {
  static OwnConnections own;
  return own;
}

// Finds the connection; own.mutex is held.
const OwnConnection* Find(OwnConnections& own, Display* display) {
  const auto found = std::find_if(
      own.connections.begin(), own.connections.end(),
      [display](const OwnConnection& connection) { return connection.display == display; });
  return found == own.connections.end() ? nullptr : &*found;
}

// Ours are reported by their exit handler, once, and go on without the server.
int OnLostConnection(Display* display) {
  OwnConnections& own = Own();
  XIOErrorHandler previous = nullptr;
  {
    std::lock_guard lock(own.mutex);
    if (Find(own, display) != nullptr) {
      return 0;
    }
    previous = own.previous_io;
  }
  return previous(display);
}

int OnRequestError(Display* display, XErrorEvent* error) {
  OwnConnections& own = Own();
  XErrorHandler previous = nullptr;
  {
    std::lock_guard lock(own.mutex);
    const OwnConnection* connection = Find(own, display);
    if (connection != nullptr && connection->errors == XRequestErrors::kIgnored) {
      return 0;
    }
    previous = own.previous_error;
  }
  return previous(display, error);
}

}  // namespace

void AdoptXConnection(Display* display, XRequestErrors errors) {
  OwnConnections& own = Own();
  std::lock_guard lock(own.mutex);
  if (own.previous_io == nullptr) {
    own.previous_io = XSetIOErrorHandler(OnLostConnection);
    own.previous_error = XSetErrorHandler(OnRequestError);
  }
  own.connections.push_back({display, errors});
}

void ReleaseXConnection(Display* display) {
  OwnConnections& own = Own();
  std::lock_guard lock(own.mutex);
  std::erase_if(own.connections, [display](const OwnConnection& connection) {
    return connection.display == display;
  });
}

}  // namespace platform
