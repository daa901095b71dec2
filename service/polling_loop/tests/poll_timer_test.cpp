// The polling timer's order of ticks, not its speed (that is measured in bench/dravost): ticks keep
// to the grid, a tick is never started inside another, missed intervals are not caught up, and a
// stop holds at once; the same with a work check that always says yes. A check that says no keeps
// the tick off the owner's thread, and a stop ends the checks too.
#include "service/polling_loop/poll_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace dravost {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs the event loop until DONE holds after a tick, or for at most 10 s.
void RunTicksUntil(PollTimer& timer, const std::function<bool()>& done) {
  QEventLoop loop;
  const QMetaObject::Connection connection = QObject::connect(&timer, &PollTimer::Tick, [&] {
    if (done()) {
      loop.quit();
    }
  });
  QTimer::singleShot(10s, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(connection);
}

// Runs the event loop until DONE holds, looking every millisecond, or for at most 10 s.
bool RunEventsUntil(const std::function<bool()>& done) {
  const Clock::time_point end = Clock::now() + 10s;
  while (!done() && Clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return done();
}

// Runs the event loop until a second timer of INTERVAL milliseconds has ticked COUNT times: time
// enough for a stopped timer to have ticked or asked its check that often, had it gone on.
void RunIntervals(int interval, int count) {
  PollTimer reference;
  reference.SetInterval(interval);
  int ticks = 0;
  reference.Start();
  RunTicksUntil(reference, [&] { return ++ticks == count; });
}

// Every case runs without a check and with one that always says yes: such a check changes nothing.
class PollTimerTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      timer_.SetWorkCheck([] { return true; });
    }
  }

  PollTimer timer_;
};

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCheck, PollTimerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CheckSaysYes" : "NoCheck";
                         });

// Tick n comes n intervals after the start or later, never sooner, however the ticks before it
// were placed.
TEST_P(PollTimerTest, TicksNeverComeBeforeTheirPlaceOnTheGrid) {
  const auto interval = 2ms;
  timer_.SetInterval(2);
  std::vector<Clock::time_point> ticks;
  const Clock::time_point start = Clock::now();
  timer_.Start();
  RunTicksUntil(timer_, [&] {
    ticks.push_back(Clock::now());
    return ticks.size() == 20;
  });
  ASSERT_EQ(ticks.size(), 20u);
  for (size_t n = 1; n <= ticks.size(); ++n) {
    EXPECT_GE(ticks[n - 1] - start, static_cast<int>(n) * interval) << "tick " << n;
  }
}

// A tick runs the window events while it hands a key to the key engine, for longer than an
// interval, and a reload among them may start the timer again; the timer fires meanwhile, but no
// tick starts until that one ends.
TEST_P(PollTimerTest, ATickThatRunsTheEventLoopIsNotEnteredAgain) {
  int ticks = 0;
  int depth = 0;
  int deepest = 0;
  QObject::connect(&timer_, &PollTimer::Tick, [&] {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    if (ticks == 1) {
      timer_.Start();
      const Clock::time_point end = Clock::now() + 20ms;
      while (Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      }
    }
    --depth;
  });
  timer_.Start();
  RunTicksUntil(timer_, [&] { return ticks >= 3; });
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(deepest, 1);
}

// After a tick that ran forty intervals long, the ticks go on at the interval from the moment it
// ended, instead of making up the forty in a burst. A busy machine can only make them later.
TEST_P(PollTimerTest, IntervalsMissedDuringALongTickAreNotCaughtUp) {
  timer_.SetInterval(2);
  const auto interval = 2ms;
  Clock::time_point long_tick_end;
  std::vector<Clock::time_point> after;
  QObject::connect(&timer_, &PollTimer::Tick, [&] {
    if (long_tick_end == Clock::time_point()) {
      std::this_thread::sleep_for(40 * interval);
      long_tick_end = Clock::now();
    } else {
      after.push_back(Clock::now());
    }
  });
  timer_.Start();
  RunTicksUntil(timer_, [&] { return after.size() == 6; });
  ASSERT_EQ(after.size(), 6u);
  // The first may come at once for the interval that was running; every later one has an
  // interval of its own.
  EXPECT_GE(after.back() - long_tick_end, 4 * interval);
}

TEST_P(PollTimerTest, NoTickComesAfterTheStopEvenOneAlreadyDue) {
  EXPECT_FALSE(timer_.IsActive());
  int ticks = 0;
  QObject::connect(&timer_, &PollTimer::Tick, [&] {
    ++ticks;
    // Only time makes the next ticks due: five intervals pass inside this one.
    std::this_thread::sleep_for(5ms);
    timer_.Stop();
  });
  timer_.Start();
  EXPECT_TRUE(timer_.IsActive());
  RunTicksUntil(timer_, [] { return true; });
  ASSERT_EQ(ticks, 1);
  EXPECT_FALSE(timer_.IsActive());
  RunIntervals(timer_.Interval(), 50);
  EXPECT_EQ(ticks, 1);

  timer_.Start();
  RunTicksUntil(timer_, [] { return true; });
  EXPECT_EQ(ticks, 2);
}

// The check runs on a thread of the timer's own at every interval; a tick that it lets through
// comes once, and the ticks it leaves out never reach the owner's thread.
TEST(PollTimerCheckTest, OnlyTheTicksTheCheckLetsThroughAreEmitted) {
  PollTimer timer;
  const std::thread::id owner = std::this_thread::get_id();
  std::atomic<int> checks{0};
  std::atomic<bool> on_owner_thread{false};
  std::atomic<bool> let_one_through{false};
  timer.SetWorkCheck([&] {
    ++checks;
    on_owner_thread = on_owner_thread || std::this_thread::get_id() == owner;
    return let_one_through.exchange(false);
  });
  int ticks = 0;
  QObject::connect(&timer, &PollTimer::Tick, [&] { ++ticks; });
  timer.Start();
  ASSERT_TRUE(RunEventsUntil([&] { return checks >= 20; }));
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(on_owner_thread);

  let_one_through = true;
  ASSERT_TRUE(RunEventsUntil([&] { return ticks == 1; }));
  const int checked = checks;
  ASSERT_TRUE(RunEventsUntil([&] { return checks >= checked + 20; }));
  EXPECT_EQ(ticks, 1);
}

// The service closes the ports that the check reads once the timer is stopped: a check under way
// when Stop is called has ended when it returns, and none starts after, even with a start again in
// between.
TEST(PollTimerCheckTest, NoCheckRunsOnceStopReturns) {
  PollTimer timer;
  std::atomic<int> checks{0};
  std::atomic<bool> checking{false};
  timer.SetWorkCheck([&] {
    checking = true;
    ++checks;
    // A check that takes a while, so that the stop most likely finds one under way.
    std::this_thread::sleep_for(3ms);
    checking = false;
    return false;
  });
  for (int round = 0; round < 3; ++round) {
    timer.Start();
    const int before = checks;
    ASSERT_TRUE(RunEventsUntil([&] { return checks > before; }));
    timer.Start();
    timer.Stop();
    EXPECT_FALSE(checking) << "round " << round;
    const int stopped_at = checks;
    RunIntervals(timer.Interval(), 10);
    EXPECT_EQ(checks, stopped_at) << "round " << round;
  }
}

}  // namespace
}  // namespace dravost
