// A key press of the simulated keyboard, kbdsim on a pseudo-terminal of its own, read by the loop
// at the timer's pace.
#include "service/polling_loop/tests/polling_loop_fixture.h"
#include "testing/child_process.h"

namespace dravost {
namespace {

using quorvant::testing::BuiltProgram;
using quorvant::testing::ChildProcess;
using namespace std::chrono_literals;

TEST_F(PollingLoopTest, KbdsimKeyEndsInExactlyOneDispatch) {
  // kbdsim links its line as COM3 beside the fixture's COM1.
  ChildProcess kbdsim(BuiltProgram("bin", "kbdsim"),
                      {"--port-dir", com1_.PortDir(), "--port", "3", "--after-lines", "2",
                       "--pause", "50", "--linger", "500", "12"});
  std::optional<std::string> ready = kbdsim.ReadLine();
  ASSERT_TRUE(ready && ready->starts_with("ready: COM3")) << ready.value_or("(nothing)");
  OpenPorts({{kRmx98, 3}});
  dispatch_.MapOf(kRmx98)[12] = "Key F5";

  std::vector<std::string> lines;
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < end && lines.size() < 5) {
    Tick();
    // Waiting for kbdsim's output paces the ticks about as the timer does.
    if (std::optional<std::string> line = kbdsim.ReadLine(2ms)) {
      lines.push_back(*line);
    }
  }
  Tick(50);
  EXPECT_EQ(TakeTrace(), "+116 -116");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "line 0: |RMX - Keyboard  |", "line 1: |Initialized     |", "sent key 12",
                       "line 0: |Key F5          |", "line 1: |KEY -12         |"}));
  EXPECT_EQ(kbdsim.Wait(), 0);
}

}  // namespace
}  // namespace dravost
