#include "service/polling_loop/poll_timer.h"

#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace dravost {

namespace {

constexpr long kNanosecondsPerMillisecond = 1000000;
constexpr long kNanosecondsPerSecond = 1000000000;

}  // namespace

PollTimer::PollTimer(QObject* parent)
    : QObject(parent),
      timer_fd_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC)),
      wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (timer_fd_ < 0 || wake_fd_ < 0) {
    std::fprintf(stderr, "dravost: the polling timer cannot be made: %s\n", std::strerror(errno));
    return;
  }
  notifier_ = new QSocketNotifier(wake_fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &PollTimer::OnWoken);
}

PollTimer::~PollTimer() {
  Stop();
  delete notifier_;
  for (int fd : {timer_fd_, wake_fd_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

void PollTimer::SetInterval(int milliseconds) {
  interval_ = std::max(milliseconds, 1);
  if (active_) {
    Start();
  }
}

void PollTimer::SetWorkCheck(std::function<bool()> check) {
  check_ = std::move(check);
}

void PollTimer::Start() {
  if (notifier_ == nullptr) {
    return;
  }
  Stop();
  stopping_.store(false);
  const long period = interval_ * kNanosecondsPerMillisecond;
  Arm(period, period);
  // The thread keeps a check of its own, so that SetWorkCheck never touches what it runs.
  try {
    thread_ = std::thread(&PollTimer::Run, this, check_);
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "dravost: the polling timer cannot start: %s\n", error.what());
    Arm(0, 0);
    return;
  }
  active_ = true;
}

// The thread waits in its read of the timer: an expiration now ends the wait, and it sees the stop.
// Disarming then forgets the expirations not yet read, and a tick woken for but not yet emitted is
// dropped with the wake-up.
void PollTimer::Stop() {
  if (notifier_ == nullptr) {
    return;
  }
  if (thread_.joinable()) {
    stopping_.store(true);
    Arm(1, 0);
    thread_.join();
  }
  Arm(0, 0);
  eventfd_t dropped = 0;
  eventfd_read(wake_fd_, &dropped);
  tick_in_flight_.store(false);
  active_ = false;
}

void PollTimer::Arm(long nanoseconds, long period_nanoseconds) {
  const timespec first{nanoseconds / kNanosecondsPerSecond, nanoseconds % kNanosecondsPerSecond};
  const timespec period{period_nanoseconds / kNanosecondsPerSecond,
                        period_nanoseconds % kNanosecondsPerSecond};
  const itimerspec schedule{period, first};
  timerfd_settime(timer_fd_, 0, &schedule, nullptr);
}

// The expirations are read even when no tick follows, so that every wait is for the next one on
// the grid. The thread touches nothing of the timer but its descriptors and the two flags.
void PollTimer::Run(const std::function<bool()>& check) {
  for (;;) {
    uint64_t expirations = 0;
    const ssize_t got = read(timer_fd_, &expirations, sizeof expirations);
    if (stopping_.load()) {
      return;
    }
    if (got != sizeof expirations) {
      if (errno == EINTR) {
        continue;
      }
      std::fprintf(stderr, "dravost: the polling timer stops: %s\n", std::strerror(errno));
      return;
    }
    if (tick_in_flight_.load() || (check && !check())) {
      continue;
    }
    tick_in_flight_.store(true);
    eventfd_write(wake_fd_, 1);
  }
}

// A wake-up that finds a tick running comes from a timer started again inside that tick: the tick
// is dropped, and the running one lets the next come when it ends.
void PollTimer::OnWoken() {
  eventfd_t woken = 0;
  if (eventfd_read(wake_fd_, &woken) != 0 || ticking_) {
    return;
  }
  ticking_ = true;
  emit Tick();
  ticking_ = false;
  tick_in_flight_.store(false);
}

}  // namespace dravost
