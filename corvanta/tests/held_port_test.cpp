#include <gtest/gtest.h>

#include <string>

#include "corvanta/src/port_table.h"
#include "testing/child_process.h"
#include "testing/pty_port.h"

namespace corvanta {
namespace {

using quorvant::testing::PtyPort;

// corvanta_port_holder, which prints what OpenPort gave it and holds an opened port until its
// input closes.
class PortHolder {
 public:
  explicit PortHolder(int16_t port)
      : process_(quorvant::testing::BuiltProgram("tests", "corvanta_port_holder"),
                 {std::to_string(port)}) {}

  std::string Result() { return process_.ReadLine().value_or("(no answer)"); }
  void Finish() { process_.Wait(); }

 private:
  quorvant::testing::ChildProcess process_;
};

TEST(HeldPortTest, AnotherProcessCannotOpenAPortThisProcessHolds) {
  PtyPort line(1);
  ASSERT_EQ(ComOpen(1, 9600, 'n', 8, 1), 1);
  EXPECT_EQ(PortHolder(1).Result(), "0");
  ASSERT_NE(ComClose(1), 0);
  EXPECT_EQ(PortHolder(1).Result(), "1");
}

TEST(HeldPortTest, APortHeldElsewhereStaysClosedHereUntilItIsFree) {
  PtyPort line(3);
  PortHolder holder(3);
  ASSERT_EQ(holder.Result(), "1");
  EXPECT_EQ(ComOpen(3, 9600, 'n', 8, 1), 0);
  EXPECT_EQ(PortDevice(3), nullptr);
  holder.Finish();
  EXPECT_EQ(ComOpen(3, 9600, 'n', 8, 1), 1);
  ComClose(3);
}

}  // namespace
}  // namespace corvanta
