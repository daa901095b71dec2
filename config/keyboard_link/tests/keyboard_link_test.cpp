// The keyboard link against kbdsim on a pseudo-terminal, through the real libcorvanta.so.
#include "config/keyboard_link/keyboard_link.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "config/testing/editor_controls.h"
#include "config/testing/kbdsim_keyboard.h"
#include "keyboards/frames/display_line_frame.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "platform/process_list/testing/fake_process_list.h"
#include "platform/service_manager/testing/fake_service_manager_client.h"
#include "testing/child_process.h"
#include "testing/pty_port.h"

namespace velmora {
namespace {

using testing::EditorControls;
using testing::KbdsimKeyboard;

class KeyboardLinkTest : public ::testing::Test {
 protected:
  ~KeyboardLinkTest() override {
    for (int16_t port = 1; port <= kLastComPort; ++port) {
      corvanta_.ClosePort(port);
    }
  }

  // Ends the receive loop after the wait, whatever happens.
  void QuitAfter(std::chrono::milliseconds wait) {
    QTimer::singleShot(wait, [this] { state_.QuitFlag = 1; });
  }

  ModuleState state_;
  corvanta::CorvantaLibrary corvanta_;
  platform::ScriptedMessageBox boxes_;
  platform::FakeProcessList processes_;
  platform::FakeServiceManagerClient manager_;
  KeyboardServiceControl service_{processes_, manager_};
  KeyboardLink link_{state_, corvanta_, boxes_, service_};
};

TEST_F(KeyboardLinkTest, EchoLightsTheKeyAndWritesBothLinesTwice) {
  KbdsimKeyboard keyboard(2, {"--after-lines", "1", "--pause", "50", "--linger", "500", "5"});
  state_.KeyboardType = kRmx98;
  EditorControls editor(state_, kRmx98, [this](uint8_t line, std::string_view text) {
    link_.SendDisplayLine(line, text);
  });
  editor.Button(4).SetBackColor(0x00C0FFEE);
  uint32_t color_while_echoed = 0;
  QObject::connect(state_.DisplayBox[1], &QLineEdit::textChanged, [&] {
    color_while_echoed = editor.Button(4).BackColor();
    QuitAfter(std::chrono::milliseconds(200));
  });
  QuitAfter(std::chrono::seconds(5));

  link_.SelectComPort(2);
  ASSERT_EQ(state_.PortOpen[2], 1);
  link_.SendDisplayLine(0, "Test");
  link_.RunReceiveLoop();

  EXPECT_EQ(color_while_echoed, kHighlightColor);
  EXPECT_EQ(editor.Button(4).BackColor(), 0x00C0FFEEu);
  EXPECT_EQ(state_.DisplayBox[0]->text(), "<-------------->");
  EXPECT_EQ(state_.DisplayBox[1]->text(), "KEY -5");
  EXPECT_EQ(state_.InFrame, 0);
  EXPECT_EQ(keyboard.ReportsUntilEnd(),
            (std::vector<std::string>{"line 0: |Test            |", "sent key 5",
                                      "line 0: |<-------------->|", "line 1: |KEY -5          |",
                                      "line 0: |<-------------->|", "line 1: |KEY -5          |"}));
  EXPECT_TRUE(boxes_.Shown().empty());
}

// A frame whose ETX never comes is dropped at the collector's limit instead of growing; the
// keyboard's next frame is then read on its own. Status texts go to the status label.
TEST_F(KeyboardLinkTest, AnEndlessFrameIsDroppedAndTheNextOneIsRead) {
  quorvant::testing::PtyPort line(2);
  state_.KeyboardType = kRmx30;
  EditorControls editor(state_, kRmx30, [](uint8_t, std::string_view) {});
  QObject::connect(state_.DisplayBox[1], &QLineEdit::textChanged,
                   [this] { QuitAfter(std::chrono::milliseconds(0)); });
  QuitAfter(std::chrono::seconds(5));
  link_.SelectComPort(2);
  line.Send("\x02" + std::string(3000, '7') +
                "\x06\x02"
                "999\x15"
                "42\x03\x02"
                "5\x03",
            false);
  link_.RunReceiveLoop();
  EXPECT_EQ(state_.StatusLabel->text(), "99942");
  EXPECT_EQ(state_.DisplayBox[1]->text(), "KEY -5");
}

// While the service's process runs and holds the port, the loop does not start and nothing is
// told; a process of the service's name that leaves the port free does not keep the loop off it.
TEST_F(KeyboardLinkTest, NoLoopWhileTheServiceKeepsThePort) {
  quorvant::testing::PtyPort line(1);
  processes_.SetNames({"Dravost"});
  state_.ComPort = 1;
  {
    quorvant::testing::ChildProcess service(
        quorvant::testing::BuiltProgram("tests", "corvanta_port_holder"), {"1"});
    ASSERT_EQ(service.ReadLine(), "1");
    EXPECT_TRUE(link_.ServiceKeepsPort(1));
    link_.RunReceiveLoop();
    EXPECT_EQ(state_.PortOpen[1], 0);
    EXPECT_TRUE(boxes_.Shown().empty());
  }
  EXPECT_FALSE(link_.ServiceKeepsPort(1));
  EditorControls editor(state_, kRmx30, [](uint8_t, std::string_view) {});
  QObject::connect(state_.DisplayBox[1], &QLineEdit::textChanged,
                   [this] { QuitAfter(std::chrono::milliseconds(0)); });
  QuitAfter(std::chrono::seconds(5));
  // Once the loop has opened the port.
  QTimer::singleShot(0, [&] {
    line.Send(
        "\x02"
        "5\x03");
  });
  link_.RunReceiveLoop();
  EXPECT_EQ(state_.PortOpen[1], 1);
  EXPECT_EQ(state_.DisplayBox[1]->text(), "KEY -5");
}

// Each echo sends both lines twice, from the display boxes and from the echo itself, also when a
// box shows its line already: the same key twice, then another key.
TEST_F(KeyboardLinkTest, EveryEchoSendsFourLines) {
  quorvant::testing::PtyPort line(2);
  state_.KeyboardType = kRmx98;
  EditorControls editor(state_, kRmx98, [this](uint8_t line_number, std::string_view text) {
    link_.SendDisplayLine(line_number, text);
  });
  QuitAfter(std::chrono::seconds(5));
  link_.SelectComPort(2);
  line.Send(
      "\x02"
      "5\x03\x02"
      "5\x03\x02"
      "7\x03",
      false);
  // The last key's echo ends the loop.
  QObject::connect(state_.DisplayBox[1], &QLineEdit::textChanged, [this](const QString& text) {
    if (text == "KEY -7") {
      QuitAfter(std::chrono::milliseconds(0));
    }
  });
  link_.RunReceiveLoop();
  const auto lines = [](const std::string& key) {
    const std::string echo = *keyboards::DisplayLineFrame(0, "<-------------->") +
                             *keyboards::DisplayLineFrame(1, "KEY -" + key);
    return echo + echo;
  };
  const std::string expected = lines("5") + lines("5") + lines("7");
  EXPECT_EQ(line.Receive(expected.size()), expected);
  EXPECT_EQ(line.SentUntilNow(), "");
}

// The port that another process holds is told, and Velmora is left holding no port at all.
TEST_F(KeyboardLinkTest, APortHeldElsewhereIsToldAndNothingIsHeld) {
  KbdsimKeyboard first(1, {"--linger", "0"});
  KbdsimKeyboard held(first, 3, {"--linger", "0"});
  const std::string holder = quorvant::testing::BuiltProgram("tests", "corvanta_port_holder");
  quorvant::testing::ChildProcess other(holder, {"3"});
  ASSERT_EQ(other.ReadLine(), "1");

  link_.SelectComPort(1);
  ASSERT_EQ(state_.PortOpen[1], 1);
  link_.SelectComPort(3);
  EXPECT_EQ(boxes_.Shown(), std::vector<std::string>{"Error Open COM3"});
  EXPECT_EQ(state_.ComPort, 3);
  EXPECT_EQ(state_.PortOpen, (std::array<int16_t, kLastComPort + 1>{}));
  quorvant::testing::ChildProcess after(holder, {"1"});
  EXPECT_EQ(after.ReadLine(), "1") << "COM1 was given back";
}

}  // namespace
}  // namespace velmora
