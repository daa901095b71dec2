#include "service/keyboard_ports/keyboard_ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "keyboards/frames/display_line_frame.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "testing/pty_port.h"

namespace dravost {
namespace {

using quorvant::testing::PtyPort;
using namespace std::chrono_literals;

std::string Greeting() {
  return *keyboards::DisplayLineFrame(0, "RMX - Keyboard") +
         *keyboards::DisplayLineFrame(1, "Initialized");
}

class KeyboardPortsTest : public ::testing::Test {
 protected:
  ~KeyboardPortsTest() override {
    for (int16_t port = 0; port <= 20; ++port) {
      if (ports_.PortOpen(port)) {
        corvanta_.ClosePort(port);
      }
    }
  }

  PtyPort com1_{1};
  corvanta::CorvantaLibrary corvanta_;
  platform::ScriptedMessageBox boxes_;
  int window_event_runs_ = 0;
  KeyboardPorts ports_{corvanta_, boxes_, [this] { ++window_event_runs_; }};
};

TEST_F(KeyboardPortsTest, SendDisplayLineWritesTheFrameByteForByte) {
  ASSERT_EQ(corvanta_.OpenPort(1, 9600, 'n', 8, 1), 1);
  ports_.SendDisplayLine(1, 1, "Initialized");
  EXPECT_EQ(com1_.Receive(19), "\x02\x01Initialized     \x03");
  ports_.SendDisplayLine(1, 0, "");
  EXPECT_EQ(com1_.Receive(19), std::string("\x02\x00", 2) + std::string(16, ' ') + "\x03");
  ports_.SendDisplayLine(1, 2, "x");
  EXPECT_EQ(com1_.SentUntilNow(), "");
  EXPECT_EQ(window_event_runs_, 3);
  // A port that is not open takes the line without complaint.
  ports_.SendDisplayLine(5, 0, "nobody");
  corvanta_.ClosePort(1);
}

// How a keyboard's line stops taking display lines: its end hangs up, which closes the port until
// the keyboard is back, or it stops reading and the line fills.
struct LostLine {
  const char* name;
  void (*lose)(PtyPort& line);
  const char* log;
  bool port_open;

  friend void PrintTo(const LostLine& lost, std::ostream* out) { *out << lost.name; }
};

class LostLineTest : public KeyboardPortsTest, public ::testing::WithParamInterface<LostLine> {};

TEST_P(LostLineTest, IsLoggedOnceAndEachDisplayLineGivesUpWithinAFewSeconds) {
  ports_.SetPortOfModel(kRmx98, 1);
  ports_.EnableModel(kRmx98);
  ports_.OpenKeyboardPorts();
  ASSERT_EQ(com1_.SentUntilNow(), Greeting());
  GetParam().lose(com1_);

  ::testing::internal::CaptureStderr();
  for (const char* text : {"New Mail", "3 messages"}) {
    const auto start = std::chrono::steady_clock::now();
    ports_.SendDisplayLine(1, 0, text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s) << text;
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, GetParam().log);
  EXPECT_EQ(ports_.PortOpen(1), GetParam().port_open);
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardPortsTest, LostLineTest,
    ::testing::Values(
        LostLine{.name = "HungUp",
                 .lose = [](PtyPort& line) { line.HangUp(); },
                 .log = "dravost: the keyboard on COM1 has hung up; its port is opened again once "
                        "the keyboard is back\n",
                 .port_open = false},
        LostLine{.name = "StoppedReading",
                 .lose = [](PtyPort& line) { line.Clog(); },
                 .log = "dravost: the keyboard on COM1 takes no display lines: its line is gone\n",
                 .port_open = true}),
    [](const ::testing::TestParamInfo<LostLine>& info) { return std::string(info.param.name); });

TEST_F(KeyboardPortsTest, TwoModelsOnOnePortOpenGreetAndCloseItOnce) {
  ports_.SetPortOfModel(kRmx128, 1);
  ports_.SetPortOfModel(kRmx98, 1);
  ports_.SetPortOfModel(kRmx30, 2);  // not enabled: never opened
  ports_.EnableModel(kRmx128);
  ports_.EnableModel(kRmx98);
  ports_.OpenKeyboardPorts();
  EXPECT_EQ(boxes_.Shown(), std::vector<std::string>{"Port COM#1 Allready Opened"});
  EXPECT_EQ(com1_.SentUntilNow(), Greeting());
  EXPECT_TRUE(ports_.PortOpen(1));
  EXPECT_FALSE(ports_.PortOpen(2));
  EXPECT_EQ(ports_.LastPort(), 1);
  EXPECT_TRUE(ports_.ModelEnabled(kRmx98));
  com1_.Send("\x02");
  EXPECT_EQ(ports_.TakeByte(1), 0x02);
  EXPECT_EQ(ports_.TakeByte(1), std::nullopt);
  EXPECT_EQ(ports_.TakeByte(2), std::nullopt) << "not open";
  ports_.CloseKeyboardPorts();
  EXPECT_FALSE(ports_.PortOpen(1));
  EXPECT_EQ(corvanta_.OpenPort(1, 9600, 'n', 8, 1), 1) << "given back";
  corvanta_.ClosePort(1);
}

TEST_F(KeyboardPortsTest, PortsThatCannotOpenAreReportedAndTheOthersStillOpen) {
  PtyPort com4{4};
  std::filesystem::create_symlink(com4.SlavePath(), com1_.PortDir() + "/COM4");
  std::filesystem::create_symlink(com1_.PortDir() + "/gone", com1_.PortDir() + "/COM3");
  setenv("CORVANTA_PORT_DIR", com1_.PortDir().c_str(), 1);

  ports_.SetPortOfModel(kRmx128, 3);
  ports_.SetPortOfModel(kRmx98, 1);
  ports_.SetPortOfModel(kRmx30, 0);
  ports_.SetPortOfModel(kOrinda450, 4);
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    ports_.EnableModel(model);
  }
  ports_.OpenKeyboardPorts();
  EXPECT_EQ(boxes_.Shown(), (std::vector<std::string>{"Error Open COM3", "Error Open COM0"}));
  EXPECT_EQ(com1_.SentUntilNow(), Greeting());
  EXPECT_EQ(com4.SentUntilNow(), Greeting());
  EXPECT_FALSE(ports_.PortOpen(3));
  EXPECT_FALSE(ports_.PortOpen(0));
  EXPECT_EQ(ports_.LastPort(), 4);
}

// The polling timer's thread asks the check while the service's thread takes the bytes.
TEST_F(KeyboardPortsTest, ByteWaitingCheckWatchesTheOpenPortsOfTheEnabledModels) {
  PtyPort com4{4};
  std::filesystem::create_symlink(com4.SlavePath(), com1_.PortDir() + "/COM4");
  setenv("CORVANTA_PORT_DIR", com1_.PortDir().c_str(), 1);
  ports_.SetPortOfModel(kRmx128, 1);
  ports_.SetPortOfModel(kOrinda450, 4);
  ports_.EnableModel(kRmx128);
  ports_.EnableModel(kOrinda450);
  const std::function<bool()> made_before_the_open = ports_.ByteWaitingCheck();
  ports_.OpenKeyboardPorts();
  const std::function<bool()> check = ports_.ByteWaitingCheck();
  auto on_another_thread = [](const std::function<bool()>& check) {
    return std::async(std::launch::async, check).get();
  };
  EXPECT_FALSE(on_another_thread(check)) << "quiet";
  com4.Send("\x02");
  EXPECT_TRUE(on_another_thread(check));
  EXPECT_FALSE(on_another_thread(made_before_the_open));
  EXPECT_EQ(ports_.TakeByte(4), 0x02);
  EXPECT_FALSE(on_another_thread(check)) << "taken";
  com1_.Send("1");
  EXPECT_TRUE(on_another_thread(check));
}

// The polling timer's check takes the hang-up for work, TakeByte then closes the port, and the
// closed port is no work while the service tries it again; its keyboard, once back, is greeted and
// read.
TEST_F(KeyboardPortsTest, AHungUpPortIsClosedAndOpenedAgainOnceItsKeyboardIsBack) {
  ports_.SetPortOfModel(kRmx98, 1);
  ports_.EnableModel(kRmx98);
  ports_.OpenKeyboardPorts();
  ASSERT_EQ(com1_.SentUntilNow(), Greeting());
  std::vector<int16_t> hung_up;
  ports_.NotifyHangUps([&](int16_t port) { hung_up.push_back(port); });
  const std::function<bool()> check = ports_.ByteWaitingCheck();

  com1_.HangUp();
  EXPECT_TRUE(check());
  EXPECT_EQ(ports_.TakeByte(1), std::nullopt);
  EXPECT_EQ(hung_up, std::vector<int16_t>{1});
  EXPECT_FALSE(ports_.PortOpen(1));
  EXPECT_FALSE(check());
  ports_.ReopenGonePorts();
  EXPECT_TRUE(ports_.AnyPortGone()) << "no device yet";

  PtyPort plugged_in_again{1};
  ports_.ReopenGonePorts();
  EXPECT_FALSE(ports_.AnyPortGone());
  EXPECT_TRUE(ports_.PortOpen(1));
  EXPECT_EQ(plugged_in_again.SentUntilNow(), Greeting());
  plugged_in_again.Send("\x02");
  EXPECT_TRUE(check());
  EXPECT_EQ(ports_.TakeByte(1), 0x02);
  EXPECT_EQ(hung_up.size(), 1U);
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(KeyboardPortsTest, OutOfRangeModelsAndPortsAreNoState) {
  ports_.SetPortOfModel(0, 1);
  ports_.SetPortOfModel(5, 1);
  ports_.SetPortOfModel(kRmx30, 21);
  ports_.SetPortOfModel(kRmx30, -1);
  ports_.EnableModel(9);
  EXPECT_EQ(ports_.PortOfModel(0), 0);
  EXPECT_EQ(ports_.PortOfModel(kRmx30), 0);
  EXPECT_FALSE(ports_.ModelEnabled(9));
  EXPECT_FALSE(ports_.PortOpen(-3));
  EXPECT_FALSE(ports_.PortOpen(400));
  ports_.OpenKeyboardPorts();
  EXPECT_TRUE(boxes_.Shown().empty());
}

}  // namespace
}  // namespace dravost
