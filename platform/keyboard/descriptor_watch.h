// The calling thread's event loop watching a descriptor for the keyboard layer: the one wait that
// the loop makes for all its descriptors tells when there is something to read, so that the owner
// need not look itself. Kept apart from the X backend, whose Xlib macros (Bool, Status) Qt's
// headers refuse.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class DescriptorWatch {
 public:
  // Nothing where the thread has no event loop. ON_READABLE runs from the loop whenever it finds
  // the descriptor readable, until the watch ends. Used and ended on the calling thread.
  static std::unique_ptr<DescriptorWatch> Start(int fd, std::function<void()> on_readable);

  virtual ~DescriptorWatch() = default;

  // No more calls; for a descriptor that stays readable for ever, such as a lost connection.
  virtual void Stop() = 0;
};

}  // namespace platform
