// serial-echo against a pseudo-terminal keyboard: the greeting and each answer byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/child_process.h"
#include "testing/pty_port.h"

namespace {

using quorvant::testing::BuiltProgram;
using quorvant::testing::ChildProcess;
using quorvant::testing::PtyPort;
using std::string_literals::operator""s;

TEST(SerialEchoTest, GreetsTheKeyboardAndAnswersEachKey) {
  PtyPort keyboard(5);
  ChildProcess echo(BuiltProgram("bin", "serial-echo"), {"--port", "5", "--seconds", "2"});
  EXPECT_EQ(echo.ReadLine(), "sent line 0: |RMX - Keyboard  |");
  EXPECT_EQ(echo.ReadLine(), "sent line 1: |Initialized     |");
  EXPECT_EQ(keyboard.Receive(38), "\x02\x00RMX - Keyboard  \x03\x02\x01Initialized     \x03"s);

  keyboard.Send(
      "\x06\x02"
      "7\x15"
      "7\x03");
  EXPECT_EQ(echo.ReadLine(), "received key 77");
  EXPECT_EQ(keyboard.Receive(19), "\x02\x01KEY -77         \x03"s);
  EXPECT_EQ(echo.Wait(), 0);
}

TEST(SerialEchoTest, EndsWithAnErrorWhenThePortCannotBeOpened) {
  PtyPort keyboard(5);
  std::filesystem::create_symlink("/nonexistent/tty", keyboard.PortDir() + "/COM6");
  ChildProcess echo(BuiltProgram("bin", "serial-echo"), {"--port", "6"});
  EXPECT_EQ(echo.ReadLine(), std::nullopt);
  EXPECT_EQ(echo.Wait(), 1);
}

}  // namespace
