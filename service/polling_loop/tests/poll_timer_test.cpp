// The polling timer's order of ticks, not its speed (that is measured in bench/dravost): a tick is
// never started inside another, missed intervals are not caught up, and a stop holds at once.
#include "service/polling_loop/poll_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace dravost {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs the event loop until DONE holds after a tick, or for at most TIME_OUT.
void RunTicksUntil(PollTimer& timer, const std::function<bool()>& done,
                   std::chrono::milliseconds time_out = 10s) {
  QEventLoop loop;
  const QMetaObject::Connection connection = QObject::connect(&timer, &PollTimer::Tick, [&] {
    if (done()) {
      loop.quit();
    }
  });
  QTimer::singleShot(time_out, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(connection);
}

// A tick runs the window events while it hands a key to the key engine, for longer than an
// interval; the timer fires meanwhile, but no tick starts until that one ends.
TEST(PollTimerTest, ATickThatRunsTheEventLoopIsNotEnteredAgain) {
  PollTimer timer;
  int ticks = 0;
  int depth = 0;
  int deepest = 0;
  QObject::connect(&timer, &PollTimer::Tick, [&] {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    if (ticks == 1) {
      // Each pass waits for the timer's next expiration, so these are twenty intervals.
      for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
    }
    --depth;
  });
  timer.Start();
  RunTicksUntil(timer, [&] { return ticks >= 3; });
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(deepest, 1);
}

// After a tick that ran forty intervals long, the ticks go on at the interval from the moment it
// ended, instead of making up the forty in a burst. A busy machine can only make them later.
TEST(PollTimerTest, IntervalsMissedDuringALongTickAreNotCaughtUp) {
  PollTimer timer;
  timer.SetInterval(2);
  const auto interval = 2ms;
  Clock::time_point long_tick_end;
  std::vector<Clock::time_point> after;
  QObject::connect(&timer, &PollTimer::Tick, [&] {
    if (long_tick_end == Clock::time_point()) {
      std::this_thread::sleep_for(40 * interval);
      long_tick_end = Clock::now();
    } else {
      after.push_back(Clock::now());
    }
  });
  timer.Start();
  RunTicksUntil(timer, [&] { return after.size() == 6; });
  ASSERT_EQ(after.size(), 6u);
  // The first may come at once for the interval that was running; every later one has an
  // interval of its own.
  EXPECT_GE(after.back() - long_tick_end, 4 * interval);
}

TEST(PollTimerTest, NoTickComesAfterTheStopEvenOneAlreadyDue) {
  PollTimer timer;
  EXPECT_FALSE(timer.IsActive());
  int ticks = 0;
  QObject::connect(&timer, &PollTimer::Tick, [&] {
    ++ticks;
    std::this_thread::sleep_for(5ms);
    timer.Stop();
  });
  timer.Start();
  EXPECT_TRUE(timer.IsActive());
  RunTicksUntil(timer, [] { return true; });
  ASSERT_EQ(ticks, 1);
  EXPECT_FALSE(timer.IsActive());
  // The event loop runs on for fifty intervals.
  RunTicksUntil(
      timer, [] { return true; }, 50ms);
  EXPECT_EQ(ticks, 1);

  timer.Start();
  RunTicksUntil(timer, [] { return true; });
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace dravost
