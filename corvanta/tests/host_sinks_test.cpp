// The host's sinks as threads meet them: a host that removes its sink may free what the sink
// reaches, as poll threads go on calling it after a stop.
#include "corvanta/src/host_sinks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "corvanta/corvanta_host.h"
#include "corvanta/tests/test_deadline.h"

namespace corvanta {
namespace {

constexpr std::chrono::seconds kBound{20};

// A sink that waits, once called, until the test lets it go; it notes whether the removal of
// the sink had returned by then, when the host could have freed what the sink reaches.
class HeldSink {
 public:
  static void Sink(void* context, CorvantaWindow, const char*) {
    auto* gate = static_cast<HeldSink*>(context);
    std::unique_lock lock(gate->mutex_);
    gate->called_ = true;
    gate->changed_.notify_all();
    gate->changed_.wait(lock, [&] { return gate->let_go_; });
    gate->removed_while_called_ = gate->removed_;
  }

  void WaitCalled() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return called_; });
  }
  void LetGo() {
    std::lock_guard lock(mutex_);
    let_go_ = true;
    changed_.notify_all();
  }
  void NoteRemoved() {
    std::lock_guard lock(mutex_);
    removed_ = true;
  }
  bool RemovedWhileCalled() {
    std::lock_guard lock(mutex_);
    return removed_while_called_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool called_ = false;
  bool let_go_ = false;
  bool removed_ = false;
  bool removed_while_called_ = false;
};

void OtherSink(void*, CorvantaWindow, const char*) {}

TEST(HostSinksTest, RemovingOrReplacingASinkWaitsForTheCallIntoItUnderWay) {
  testing::TestDeadline deadline(kBound);
  struct Case {
    const char* name;
    CorvantaWindowTextSink replacement;
  };
  const Case cases[] = {
      {.name = "Removed", .replacement = nullptr},
      {.name = "Replaced", .replacement = &OtherSink},
  };
  for (const Case& c : cases) {
    HeldSink gate;
    CorvantaSetWindowTextSink(&HeldSink::Sink, &gate);
    std::thread poll_thread([] { SetHostWindowText(1, "1"); });
    gate.WaitCalled();
    // The host removes its sink, as a host that has stopped its poll threads does before it
    // frees what the sink reaches.
    std::thread window_thread([&] {
      CorvantaSetWindowTextSink(c.replacement, nullptr);
      gate.NoteRemoved();
    });
    // Nothing shows a removal that waits as it should; the moment gives one that does not the
    // time to return before the call ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.LetGo();
    poll_thread.join();
    window_thread.join();
    EXPECT_FALSE(gate.RemovedWhileCalled()) << c.name;
  }
  CorvantaSetWindowTextSink(nullptr, nullptr);
}

TEST(HostSinksTest, ASinkMayRemoveItself) {
  testing::TestDeadline deadline(kBound);
  CorvantaSetWindowTextSink(
      [](void*, CorvantaWindow, const char*) { CorvantaSetWindowTextSink(nullptr, nullptr); },
      nullptr);
  EXPECT_TRUE(SetHostWindowText(1, "1"));
  EXPECT_FALSE(SetHostWindowText(1, "1"));
}

}  // namespace
}  // namespace corvanta
