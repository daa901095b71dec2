// A bound on a whole test: when the test is still running after it, the test program ends with a
// failure, so that a test whose threads wait for each other for ever fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace corvanta::testing {

class TestDeadline {
 public:
  explicit TestDeadline(std::chrono::seconds bound)
      : watch_([this, bound] {
          std::unique_lock lock(mutex_);
          if (!ended_changed_.wait_for(lock, bound, [this] { return ended_; })) {
            const ::testing::TestInfo* test =
                ::testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(stderr, "%s.%s is still running after %lld s: it hangs\n",
                         test != nullptr ? test->test_suite_name() : "",
                         test != nullptr ? test->name() : "",
                         static_cast<long long>(bound.count()));
            std::abort();
          }
        }) {}

  ~TestDeadline() {
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    ended_changed_.notify_all();
    watch_.join();
  }

  TestDeadline(const TestDeadline&) = delete;
  TestDeadline& operator=(const TestDeadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_changed_;
  bool ended_ = false;
  std::thread watch_;
};

}  // namespace corvanta::testing
