// Bytes through the exports of this process's own copy of the library, against a real
// pseudo-terminal.
#include "corvanta/src/serial_byte_io.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "corvanta/corvanta.h"
#include "corvanta/corvanta_host.h"
#include "corvanta/src/activity_windows.h"
#include "testing/pty_port.h"

namespace corvanta {
namespace {

using std::string_literals::operator""s;
using quorvant::testing::PtyPort;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr int32_t kPort = 4;

class SerialByteIoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenPort(kPort, 9600, 'n', 8, 1), 1); }
  void TearDown() override { ClosePort(kPort); }

  PtyPort line_{kPort};
};

TEST_F(SerialByteIoTest, WritesGoOutByteForByte) {
  SputS(kPort, "AB");
  SputS(kPort, "");
  EXPECT_EQ(line_.SentUntilNow(), "AB");

  WRiteLen(kPort, "x\0y", 3);
  WRiteLen(kPort, "abc", 0);
  WRiteLen(kPort, "abc", -5);
  EXPECT_EQ(line_.SentUntilNow(), "x\0y"s);

  EXPECT_NE(SputC(kPort, 0x02), 0);
  EXPECT_NE(GSputC(kPort, 0x00), 0);
  EXPECT_NE(SputLS(kPort, "K\0L", 3), 0);
  EXPECT_NE(SputLS(kPort, "", 0), 0);
  EXPECT_NE(DirectC(kPort, 0x03), 0);
  EXPECT_EQ(line_.SentUntilNow(), "\x02\0K\0L\x03"s);
}

TEST_F(SerialByteIoTest, NothingGoesOutOnPortsThatAreNotOpen) {
  for (int32_t port : {0, 21, -1, 5}) {
    SputS(port, "AB");
    WRiteLen(port, "AB", 2);
    EXPECT_EQ(SputC(port, 'A'), 0);
    EXPECT_EQ(GSputC(port, 'A'), 0);
    EXPECT_EQ(SputLS(port, "AB", 2), 0);
    EXPECT_EQ(DirectC(port, 'A'), 0);
  }
  EXPECT_EQ(line_.SentUntilNow(), "");
}

TEST_F(SerialByteIoTest, AZeroByteOnTheLineIsToldApartBySbuff) {
  line_.Send("\0"s);
  EXPECT_EQ(Sbuff(kPort), 1);
  EXPECT_EQ(SgetC(kPort), 0);
  EXPECT_EQ(Sbuff(kPort), 0);
  EXPECT_EQ(SgetC(kPort), 0);
}

TEST_F(SerialByteIoTest, ThreeBytesAreReadInOrderThenZeroAtOnce) {
  SetTimeout(kPort, 0);
  line_.Send(
      "\x02"
      "7\x03");
  EXPECT_EQ(Sbuff(kPort), 3);
  EXPECT_EQ(GSgetC(kPort), 0x02);
  EXPECT_EQ(GSgetC(kPort), '7');
  EXPECT_EQ(SgetC(kPort), 0x03);
  // No byte waits: the fourth read does not wait for one, whatever the time-outs.
  EXPECT_EQ(GSgetC(kPort), 0);
  EXPECT_EQ(Sbuff(kPort), 0);
}

TEST_F(SerialByteIoTest, ReadsOnPortsThatAreNotOpenGiveZero) {
  line_.Send("A");
  for (int32_t port : {0, 21, -1, 5}) {
    EXPECT_EQ(Sbuff(port), 0);
    EXPECT_EQ(SgetC(port), 0);
    EXPECT_EQ(GSgetC(port), 0);
  }
  EXPECT_EQ(Sbuff(kPort), 1);
}

TEST_F(SerialByteIoTest, SflushDiscardsWhatWaits) {
  line_.Send("abc");
  EXPECT_NE(Sflush(kPort), 0);
  EXPECT_EQ(Sbuff(kPort), 0);
}

// A read takes from the tty all that has arrived and hands out one byte; the others still count
// as waiting, come before later bytes, end the waits at once and go with a flush.
TEST_F(SerialByteIoTest, BytesReadAheadStayInTheInputQueue) {
  line_.Send("abc");
  EXPECT_EQ(SgetC(kPort), 'a');
  EXPECT_EQ(Sbuff(kPort), 2);
  line_.Send("d");
  EXPECT_EQ(Sbuff(kPort), 3);

  auto start = Clock::now();
  EXPECT_TRUE(ComWaitForInput(kPort, milliseconds(2000)));
  const int16_t ports[] = {kPort};
  ComWaitForAnyInput(ports, milliseconds(2000));
  EXPECT_LT(Clock::now() - start, milliseconds(1000));

  EXPECT_EQ(GSgetC(kPort), 'b');
  EXPECT_NE(Sflush(kPort), 0);
  EXPECT_EQ(Sbuff(kPort), 0);
  EXPECT_EQ(SgetC(kPort), 0);
  EXPECT_FALSE(ComWaitForInput(kPort, milliseconds(0)));
}

// The keyboard's end of the line goes away: the first count or write finds it, the hang-up is told
// apart from a quiet line from then on, and the port reads again once it is closed and opened on
// the device that took the old one's place.
TEST(SerialByteIoHangUpTest, AHungUpLineIsToldUntilThePortIsOpenedAgain) {
  const struct {
    const char* name;
    void (*find)();
  } cases[] = {
      {.name = "a count", .find = [] { EXPECT_EQ(Sbuff(kPort), 0); }},
      {.name = "a write", .find = [] { EXPECT_EQ(SputC(kPort, 'x'), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyPort keyboard{kPort};
    ASSERT_EQ(OpenPort(kPort, 9600, 'n', 8, 1), 1);
    EXPECT_EQ(Sbuff(kPort), 0);
    EXPECT_EQ(CorvantaPortHungUp(kPort), 0) << "quiet";
    keyboard.HangUp();
    c.find();
    EXPECT_EQ(CorvantaPortHungUp(kPort), 1);
    EXPECT_EQ(Sbuff(kPort), 0);
    EXPECT_EQ(CorvantaPortHungUp(kPort), 1) << "kept";
    EXPECT_NE(ClosePort(kPort), 0);
    EXPECT_EQ(CorvantaPortHungUp(kPort), 0) << "closed";

    PtyPort plugged_again{kPort};
    ASSERT_EQ(OpenPort(kPort, 9600, 'n', 8, 1), 1);
    plugged_again.Send("k");
    EXPECT_EQ(Sbuff(kPort), 1);
    EXPECT_EQ(GSgetC(kPort), 'k');
    EXPECT_EQ(CorvantaPortHungUp(kPort), 0);
    ClosePort(kPort);
  }
  EXPECT_EQ(CorvantaPortHungUp(0), 0);
  EXPECT_EQ(CorvantaPortHungUp(21), 0);
}

TEST_F(SerialByteIoTest, NullTextsAndBuffersSendNothing) {
  SputS(kPort, nullptr);
  WRiteLen(kPort, nullptr, 3);
  EXPECT_EQ(SputLS(kPort, nullptr, 3), 0);
  EXPECT_EQ(SputLS(kPort, "abc", -1), 0);
  EXPECT_EQ(Conv2Byte(nullptr), 0);
  EXPECT_EQ(line_.SentUntilNow(), "");
}

TEST(Conv2ByteTest, GivesTheFirstCharactersCode) {
  EXPECT_EQ(Conv2Byte("A"), 65);
  EXPECT_EQ(Conv2Byte("ABC"), 65);
  EXPECT_EQ(Conv2Byte("\xE9t\xE9"), 0xE9);
  EXPECT_EQ(Conv2Byte(""), 0);
}

// What the host's window-text sink was handed.
struct WindowTexts {
  std::vector<std::pair<CorvantaWindow, std::string>> texts;

  static void Sink(void* context, CorvantaWindow window, const char* text) {
    static_cast<WindowTexts*>(context)->texts.emplace_back(window, text);
  }
};

class ActivityMarkTest : public SerialByteIoTest {
 protected:
  void SetUp() override {
    SerialByteIoTest::SetUp();
    CorvantaSetWindowTextSink(&WindowTexts::Sink, &host_);
  }
  void TearDown() override {
    CorvantaSetWindowTextSink(nullptr, nullptr);
    SetActivityWindows(0, 0);
    SerialByteIoTest::TearDown();
  }

  WindowTexts host_;
};

TEST_F(ActivityMarkTest, ReadsAndWritesMarkTheirWindowsEvenWhenNothingMoves) {
  SetActivityWindows(0x101, 0x202);
  line_.Send("r");
  EXPECT_EQ(SgetC(kPort), 'r');
  EXPECT_EQ(SgetC(21), 0);
  EXPECT_NE(SputC(kPort, 's'), 0);
  EXPECT_EQ(SputC(9, 's'), 0);
  using Mark = std::pair<CorvantaWindow, std::string>;
  EXPECT_EQ(host_.texts,
            (std::vector<Mark>{{0x101, "1"}, {0x101, "1"}, {0x202, "1"}, {0x202, "1"}}));

  host_.texts.clear();
  GSgetC(kPort);
  GSputC(kPort, 's');
  EXPECT_TRUE(host_.texts.empty());
}

TEST_F(ActivityMarkTest, NothingIsSentForWindowZero) {
  SetActivityWindows(0, 0);
  line_.Send("r");
  EXPECT_EQ(SgetC(kPort), 'r');
  EXPECT_NE(SputC(kPort, 's'), 0);
  EXPECT_TRUE(host_.texts.empty());
}

TEST(SendCtrlAltDelTest, PostsTheHotKeyMessageToAllWindows) {
  struct Post {
    CorvantaWindow window;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
  };
  std::vector<Post> posts;
  EXPECT_EQ(SendCtrlAltDel(), 0);
  CorvantaSetPostMessageSink(
      [](void* context, CorvantaWindow window, uint32_t message, uintptr_t wparam,
         intptr_t lparam) -> int32_t {
        static_cast<std::vector<Post>*>(context)->push_back({window, message, wparam, lparam});
        return 1;
      },
      &posts);
  EXPECT_NE(SendCtrlAltDel(), 0);
  CorvantaSetPostMessageSink(nullptr, nullptr);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].window, CORVANTA_BROADCAST_WINDOW);
  EXPECT_EQ(posts[0].message, 0x0312u);
  EXPECT_EQ(posts[0].wparam, 0u);
  EXPECT_EQ(posts[0].lparam, 0x002E0003);
}

}  // namespace
}  // namespace corvanta
