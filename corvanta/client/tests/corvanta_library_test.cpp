#include "corvanta/client/corvanta_library.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/pty_port.h"

namespace {

using quorvant::testing::PtyPort;

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) {
    lines += c == '\n' ? 1 : 0;
  }
  return lines;
}

TEST(CorvantaLibraryTest, TalksToTheLibraryItLoads) {
  PtyPort line(3);
  corvanta::CorvantaLibrary corvanta;
  ASSERT_EQ(corvanta.OpenPort(3, 9600, 'n', 8, 1), 1);
  EXPECT_EQ(corvanta.SetTimeout(3, 0), 1);

  corvanta.SputS(3, "\x02\x01Initialized\x03");
  EXPECT_EQ(corvanta.SputC(3, 0x00), 1);
  EXPECT_EQ(line.Receive(15), std::string("\x02\x01Initialized\x03\x00", 15));

  line.Send(
      "\x02"
      "12\x03");
  EXPECT_EQ(corvanta.Sbuff(3), 4);
  std::string received;
  while (corvanta.Sbuff(3) > 0) {
    received += static_cast<char>(corvanta.SgetC(3));
  }
  EXPECT_EQ(received,
            "\x02"
            "12\x03");

  corvanta.SetWindowTextSink([](void*, CorvantaWindow, const char*) {}, nullptr);
  EXPECT_NE(corvanta.ClosePort(3), 0);
  EXPECT_EQ(corvanta.Sbuff(3), 0);
}

TEST(CorvantaLibraryTest, AMissingLibraryIsOneLogLineAndCallsThatGiveNothing) {
  PtyPort line(1);
  corvanta::CorvantaLibrary corvanta("libcorvanta-not-there.so");
  testing::internal::CaptureStderr();
  EXPECT_EQ(corvanta.OpenPort(1, 9600, 'n', 8, 1), 0);
  EXPECT_EQ(corvanta.SetTimeout(1, 0), 0);
  EXPECT_EQ(corvanta.Sbuff(1), 0);
  EXPECT_EQ(corvanta.SgetC(1), 0);
  EXPECT_EQ(corvanta.SputC(1, 'A'), 0);
  corvanta.SputS(1, "AB");
  corvanta.SetWindowTextSink(nullptr, nullptr);
  EXPECT_EQ(corvanta.ClosePort(1), 0);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log), 1) << log;
  EXPECT_NE(log.find("libcorvanta-not-there.so"), std::string::npos) << log;
  EXPECT_EQ(line.SentUntilNow(), "");
}

TEST(CorvantaLibraryTest, AMissingNameIsLoggedOnceAndItsCallGivesZero) {
  // The C library loads but has none of Corvanta's names.
  corvanta::CorvantaLibrary corvanta("libc.so.6");
  testing::internal::CaptureStderr();
  EXPECT_EQ(corvanta.Sbuff(1), 0);
  EXPECT_EQ(corvanta.Sbuff(1), 0);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log), 1) << log;
  EXPECT_NE(log.find("Sbuff"), std::string::npos) << log;
}

}  // namespace
