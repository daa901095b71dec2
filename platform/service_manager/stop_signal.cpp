#include "platform/service_manager/stop_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// The write end of the armed StopSignal's pipe, the one thing the signal handler may touch.
std::atomic<int> armed_write_end{-1};

void OnTerminate(int) {
  int saved_errno = errno;
  int fd = armed_write_end.load();
  if (fd >= 0) {
    [[maybe_unused]] ssize_t ignored = write(fd, "T", 1);
  }
  errno = saved_errno;
}

}  // namespace

StopSignal::~StopSignal() {
  if (pipe_[1] >= 0) {
    sigaction(SIGTERM, &previous_, nullptr);
    armed_write_end.store(-1);
    notifier_.reset();
    close(pipe_[0]);
    close(pipe_[1]);
  }
}

bool StopSignal::Arm() {
  if (pipe_[1] >= 0) {
    return true;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::fprintf(stderr, "service: cannot watch for the stop request: %s\n", std::strerror(errno));
    return false;
  }
  int unarmed = -1;
  if (!armed_write_end.compare_exchange_strong(unarmed, ends[1])) {
    std::fprintf(stderr, "service: the stop request is already watched elsewhere\n");
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  pipe_[0] = ends[0];
  pipe_[1] = ends[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &StopSignal::Drain);
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previous_);
  return true;
}

void StopSignal::Drain() {
  char bytes[64];
  bool raised = false;
  while (read(pipe_[0], bytes, sizeof bytes) > 0) {
    raised = true;
  }
  if (raised) {
    emit Raised();
  }
}

}  // namespace platform
