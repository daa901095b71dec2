#include "service/polling_loop/poll_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace dravost {

PollTimer::PollTimer(QObject* parent)
    : QObject(parent), fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
  if (fd_ < 0) {
    std::fprintf(stderr, "dravost: the polling timer cannot be made: %s\n", std::strerror(errno));
    return;
  }
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  notifier_->setEnabled(false);
  connect(notifier_, &QSocketNotifier::activated, this, &PollTimer::OnExpired);
}

PollTimer::~PollTimer() {
  delete notifier_;
  if (fd_ >= 0) {
    close(fd_);
  }
}

void PollTimer::SetInterval(int milliseconds) {
  interval_ = std::max(milliseconds, 1);
  if (active_) {
    Start();
  }
}

void PollTimer::Start() {
  if (fd_ < 0) {
    return;
  }
  Arm(interval_);
  notifier_->setEnabled(true);
  active_ = true;
}

// Disarming also forgets the expirations not yet read.
void PollTimer::Stop() {
  if (fd_ < 0) {
    return;
  }
  Arm(0);
  notifier_->setEnabled(false);
  active_ = false;
}

void PollTimer::Arm(int milliseconds) {
  const timespec period{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  const itimerspec schedule{period, period};
  timerfd_settime(fd_, 0, &schedule, nullptr);
}

// The expirations are read even when no tick follows, so that a tick that runs the event loop does
// not find the timer readable again and again.
void PollTimer::OnExpired() {
  uint64_t expirations = 0;
  if (read(fd_, &expirations, sizeof expirations) != sizeof expirations || ticking_) {
    return;
  }
  ticking_ = true;
  emit Tick();
  ticking_ = false;
}

}  // namespace dravost
