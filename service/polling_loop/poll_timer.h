// The polling timer, `Timer1` of the service window: a tick every interval, on the interval's
// grid. Qt's own timers, precise ones too, wait in whole milliseconds and come about 900 times a
// second, some back to back; this one is a timerfd, so it wakes when the kernel's precise timer
// expires. A thread of the timer's own waits on it: most ticks of an idle service find nothing to
// do, and passing each of them through the window's event loop costs more than the tick itself. The
// thread asks the owner's check, when there is one, whether a tick has work, and only then wakes
// the owner's thread, where Tick is emitted. Ticks are never faster than the interval: an interval
// that passes while a tick is late or still running gives no tick of its own, so a late tick is
// followed by the next one on the grid, never by a burst that catches up. A tick is never started
// inside another, even when its handler runs the event loop.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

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

  // Asked on the timer's own thread at every tick that is due, never while a tick runs: false
  // leaves the tick out, and the owner's thread is not woken. It must be safe to call from that
  // thread while the owner's thread goes on. Without a check every tick is emitted. Takes effect
  // at the next Start.
  void SetWorkCheck(std::function<bool()> check);

  // The first tick comes one interval after the start. Starting a running timer starts it again.
  void Start();
  // No tick comes after the stop, not even one whose interval had passed, and the check is not
  // running nor asked again once Stop returns.
  void Stop();
  bool IsActive() const { return active_; }

 signals:
  void Tick();

 private:
  void Arm(long nanoseconds, long period_nanoseconds);
  void Run(const std::function<bool()>& check);
  void OnWoken();

  int timer_fd_;
  int wake_fd_;
  QSocketNotifier* notifier_ = nullptr;
  int interval_ = 1;
  std::function<bool()> check_;
  bool active_ = false;
  bool ticking_ = false;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  // Set by the thread when it wakes the owner's thread; cleared once that tick has ended.
  std::atomic<bool> tick_in_flight_{false};
};

}  // namespace dravost
