// The polling timer, `Timer1` of the service window: a tick every interval, on the interval's
// grid. Qt's own timers, precise ones too and with either of Qt's event loops (glib's or its own),
// wait in whole milliseconds and come about 900 times a second, some back to back; this one is a
// timerfd that the event loop watches, so it wakes when the kernel's precise timer expires. A
// precise time-out of the loop's own wait would spare the timerfd's read, but arming that time-out
// on every wait costs as much as the read. Ticks are never faster than the interval: an interval
// that passes while a tick is late or still running gives no tick of its own, so a late tick is
// followed by the next one on the grid, never by a burst that catches up. A tick is never started
// inside another, even when its handler runs the event loop.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace dravost {

class PollTimer : public QObject {
  Q_OBJECT

 public:
  explicit PollTimer(QObject* parent = nullptr);
  ~PollTimer() override;
  PollTimer(const PollTimer&) = delete;
  PollTimer& operator=(const PollTimer&) = delete;

  // In milliseconds, at least 1. A running timer starts again with the new interval.
  void SetInterval(int milliseconds);
  int Interval() const { return interval_; }

  // The first tick comes one interval after the start. Starting a running timer starts it again.
  void Start();
  // No tick comes after the stop, not even one whose interval had passed.
  void Stop();
  bool IsActive() const { return active_; }

 signals:
  void Tick();

 private:
  void Arm(int milliseconds);
  void OnExpired();

  int fd_;
  QSocketNotifier* notifier_ = nullptr;
  int interval_ = 1;
  bool active_ = false;
  bool ticking_ = false;
};

}  // namespace dravost
