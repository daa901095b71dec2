#include <filesystem>

#include "service/polling_loop/tests/polling_loop_fixture.h"

namespace dravost {
namespace {

TEST_F(PollingLoopTest, KeyFramesTakeOneByteATickAndEndInOneDispatch) {
  OpenPorts({{kRmx98, 1}});
  dispatch_.MapOf(kRmx98)[12] = "Key F5";
  struct Case {
    std::string bytes;
    std::string trace;
    std::string echo;
  };
  const std::vector<Case> cases = {
      {"\x02\x31\x32\x03", "+116 -116", Echo("Key F5", "12")},
      {"\x02\x31\x06\x32\x15\x03", "+116 -116", Echo("Key F5", "12")},
      {"\x31\x32\x03", "", ""},
      {"\x02\x31\x02\x32\x03", "+116 -116", Echo("Key F5", "12")},
  };
  for (const Case& c : cases) {
    com1_.Send(c.bytes);
    const int ticks = static_cast<int>(c.bytes.size());
    Tick(ticks - 1);
    EXPECT_EQ(corvanta_.Sbuff(1), 1) << "one byte a tick: " << testing::PrintToString(c.bytes);
    EXPECT_EQ(TakeTrace(), "") << "nothing before the ETX: " << testing::PrintToString(c.bytes);
    Tick(5);
    EXPECT_EQ(TakeTrace(), c.trace) << testing::PrintToString(c.bytes);
    EXPECT_EQ(com1_.SentUntilNow(), c.echo) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(loop_.InFrame(kRmx98));
    EXPECT_EQ(loop_.FrameBuffer(kRmx98), "");
  }
}

// Its display echo gives up after a few seconds, and the key is played all the same.
TEST_F(PollingLoopTest, AKeyboardThatStoppedReadingStillHasItsKeysPlayed) {
  OpenPorts({{kRmx98, 1}});
  dispatch_.MapOf(kRmx98)[12] = "Key F5";
  com1_.Clog();
  ::testing::internal::CaptureStderr();
  com1_.Send("\x02\x31\x32\x03");
  Tick(4);
  EXPECT_EQ(TakeTrace(), "+116 -116");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "dravost: the keyboard on COM1 takes no display lines: its line is gone\n");
  com1_.Send("\x02\x31");
  Tick(2);
  EXPECT_TRUE(loop_.InFrame(kRmx98));
  EXPECT_EQ(loop_.FrameBuffer(kRmx98), "1");
}

TEST_F(PollingLoopTest, FrameInProgressSurvivesBetweenTicks) {
  OpenPorts({{kRmx128, 1}});
  dispatch_.MapOf(kRmx128)[7] = "Key F7";
  com1_.Send("\x15\x02\x30");
  Tick(5);
  EXPECT_TRUE(loop_.InFrame(kRmx128));
  EXPECT_EQ(loop_.FrameBuffer(kRmx128), "0");
  com1_.Send("\x37\x03");
  Tick(2);
  EXPECT_EQ(TakeTrace(), "+118 -118");
  EXPECT_EQ(com1_.SentUntilNow(), Echo("Key F7", "07"));
}

TEST_F(PollingLoopTest, TwoModelsOnOnePortReadItAlternately) {
  OpenPorts({{kRmx128, 1}, {kRmx98, 1}});
  dispatch_.MapOf(kRmx128)[1] = "Key F1";
  dispatch_.MapOf(kRmx98)[2] = "Key F2";
  // Byte by byte in turn, the RMX-128 gets 02 31 03 and the RMX-98 02 32 03.
  com1_.Send("\x02\x02\x31\x32\x03\x03");
  Tick(2);
  EXPECT_EQ(loop_.FrameBuffer(kRmx128), "1");
  EXPECT_EQ(loop_.FrameBuffer(kRmx98), "2");
  Tick();
  EXPECT_EQ(TakeTrace(), "+112 -112 +113 -113");
  EXPECT_EQ(com1_.SentUntilNow(), Echo("Key F1", "1") + Echo("Key F2", "2"));
}

TEST_F(PollingLoopTest, EachEnabledModelGetsOneByteATickFromItsOwnPort) {
  // COM2 is a second pseudo-terminal, linked into the port folder of COM1.
  quorvant::testing::PtyPort com2{2};
  setenv("CORVANTA_PORT_DIR", com1_.PortDir().c_str(), 1);
  std::filesystem::create_symlink(com2.SlavePath(), com1_.PortDir() + "/COM2");
  OpenPorts({{kRmx30, 1}, {kOrinda450, 2}});
  com2.SentUntilNow();
  ports_.SetPortOfModel(kRmx128, 2);  // not enabled: never read
  dispatch_.MapOf(kRmx30)[5] = "Key F5";
  dispatch_.MapOf(kOrinda450)[2] = "Key F2";  // raw code 29
  com1_.Send("\x02\x35\x03");
  com2.Send("\x02\x32\x39\x03");
  Tick();
  EXPECT_EQ(corvanta_.Sbuff(1), 2);
  EXPECT_EQ(corvanta_.Sbuff(2), 3);
  Tick(2);
  EXPECT_EQ(TakeTrace(), "+116 -116");
  Tick();
  EXPECT_EQ(TakeTrace(), "+113 -113");
  EXPECT_EQ(com1_.SentUntilNow(), Echo("Key F5", "5"));
  EXPECT_EQ(com2.SentUntilNow(), "") << "the Orinda 450 has no echo";
  corvanta_.ClosePort(2);
}

// The dispatch lets window events run, and the polling timer may fire among them; such a tick
// leaves the ports alone, so that frames are handled one at a time and in order.
TEST_F(PollingLoopTest, TickInsideADispatchReadsNothing) {
  OpenPorts({{kRmx128, 1}});
  dispatch_.MapOf(kRmx128)[1] = "Key F1";
  dispatch_.MapOf(kRmx128)[2] = "Key F2";
  int nested_ticks = 0;
  window_events_ = [&] {
    ++nested_ticks;
    loop_.PollTick();
  };
  com1_.Send("\x02\x31\x03\x02\x32\x03");
  Tick(3);
  EXPECT_EQ(nested_ticks, 4);  // the two echo lines and the dispatch's own two
  EXPECT_EQ(corvanta_.Sbuff(1), 3);
  EXPECT_EQ(TakeTrace(), "+112 -112");
  Tick(3);
  EXPECT_EQ(TakeTrace(), "+113 -113");
}

}  // namespace
}  // namespace dravost
