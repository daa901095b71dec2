// The keyboard service as a user meets it: the real program, a settings store and key maps of the
// test, an RMX-98 and an Orinda 450 on pseudo-terminals, keystrokes arriving in an X client of the
// test that holds the focus, and the echo lines on the RMX keyboard's display.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "corvanta/client/corvanta_library.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/key_map_file/key_map_file.h"
#include "keyboards/models/keyboard_models.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/service_manager/service_control.h"
#include "service/dravost/tests/end_to_end/dravost_program.h"
#include "testing/pty_port.h"

namespace dravost::testing {
namespace {

using quorvant::testing::PtyPort;

std::string Lines(const std::string& line0, const std::string& line1) {
  return *keyboards::DisplayLineFrame(0, line0) + *keyboards::DisplayLineFrame(1, line1);
}

// The program on an RMX-98 at COM1 and an Orinda 450 at COM4; what it answers is awaited as long
// as it takes (kAnswerLimit).
class TwoKeyboardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_symlink(orinda_.SlavePath(), rmx_.PortDir() + "/COM4");
    Configure(1, "COM1", {{12, "hello"}, {30, "Key Return"}});
    // The Orinda 450's raw key code 29 is its key position 2.
    Configure(3, "COM4", {{2, "xy"}});
  }

  // Section index 0 to 3, its port and the key map's entries by key.
  void Configure(int section, const std::string& com,
                 std::initializer_list<std::pair<int, std::string>> keys) {
    std::array<std::string, keyboards::kKeyMapFileKeys> entries;
    for (const auto& [key, entry] : keys) {
      entries[key - 1] = entry;
    }
    const std::string path = program_.Folder().toStdString() + "/keys" + com + ".kcf";
    ASSERT_TRUE(keyboards::WriteKeyMapFile(path, entries));
    platform::ServiceSettings settings(program_.SettingsFile(), keyboards::ServiceKeyPath());
    settings.Save(std::string(keyboards::kModels[section].section), "COM", com);
    settings.Save(std::string(keyboards::kModels[section].section), "FNAME", path);
  }

  // What the service writes on a keyboard's display, as it comes.
  static std::string Answer(const PtyPort& port) {
    return port.Receive(38, DravostProgram::kAnswerLimit);
  }

  PtyPort orinda_{4};
  PtyPort rmx_{1};
  DravostProgram program_{rmx_.PortDir()};
};

class EndToEndTest : public TwoKeyboardsTest {
 protected:
  void SetUp() override {
    focus_ = platform::XFocusWindow::Open(error_);
    if (!focus_) {
      GTEST_SKIP() << "needs an X server (DISPLAY): " << error_;
    }
    focus_->SetCapsLock(false);
    TwoKeyboardsTest::SetUp();
    program_.Environment().insert("QUORVANT_KEYBOARD", "x11");
    program_.Environment().insert("QT_QPA_PLATFORM", "offscreen");
    ASSERT_TRUE(program_.Start());
    const std::string greeting = Lines("RMX - Keyboard", "Initialized");
    ASSERT_EQ(Answer(rmx_), greeting) << program_.Log();
    ASSERT_EQ(Answer(orinda_), greeting) << program_.Log();
  }

  // Both keyboards' ports can be opened by another process once the service let them go.
  void ExpectPortsFree() {
    corvanta::CorvantaLibrary corvanta;
    ::setenv("CORVANTA_PORT_DIR", rmx_.PortDir().c_str(), 1);
    EXPECT_EQ(corvanta.OpenPort(1, 9600, 'n', 8, 1), 1);
    EXPECT_EQ(corvanta.OpenPort(4, 9600, 'n', 8, 1), 1);
    corvanta.ClosePort(1);
    corvanta.ClosePort(4);
  }

  std::string error_;
  std::unique_ptr<platform::XFocusWindow> focus_;
};

TEST_F(EndToEndTest, KeyFramesBecomeKeystrokesAndEchoLines) {
  rmx_.Send(
      "\x02"
      "12\x03");
  EXPECT_EQ(Answer(rmx_), Lines("hello", "KEY -12")) << program_.Log();
  orinda_.Send(
      "\x06\x02"
      "2\x15"
      "9\x03");
  rmx_.Send(
      "\x02"
      "999\x03\x02"
      "30\x03");
  const auto presses = focus_->WaitForKeyPresses(8, DravostProgram::kAnswerLimit);
  EXPECT_EQ(focus_->Text(), "helloxy\r") << program_.Log();
  ASSERT_EQ(presses.size(), 8u);
  EXPECT_EQ(presses.back().keysym, static_cast<unsigned long>(XK_Return));
  EXPECT_EQ(Answer(rmx_), Lines("Key Return", "KEY -30"));
  EXPECT_EQ(orinda_.SentUntilNow(), "") << "the Orinda 450 gets no echo";
}

TEST_F(EndToEndTest, StopServiceClosesThePortsAndEndsTheProgram) {
  program_.Command("answer No");
  program_.Command("click Command1");
  ASSERT_TRUE(program_.WaitForLog("message box: Stop Service? (answered No)"));
  rmx_.Send(
      "\x02"
      "12\x03");
  EXPECT_EQ(Answer(rmx_), Lines("hello", "KEY -12")) << "still running";
  program_.Command("answer Yes");
  program_.Command("click Command1");
  EXPECT_EQ(program_.WaitForEnd(), 0) << program_.Log();
  ExpectPortsFree();
}

TEST_F(EndToEndTest, TheManagersStopRequestStopsTheService) {
  orinda_.HangUp();
  rmx_.Send(
      "\x02"
      "12\x03");
  EXPECT_EQ(Answer(rmx_), Lines("hello", "KEY -12")) << "runs on without the Orinda 450";
  program_.Terminate();
  EXPECT_EQ(program_.WaitForEnd(), 0) << program_.Log();
  EXPECT_NE(program_.Log().find("the service manager stops the service"), std::string::npos)
      << program_.Log();
  platform::ServiceSettings settings(program_.SettingsFile(), keyboards::ServiceKeyPath());
  EXPECT_EQ(settings.Get("QUORVANT_KEYB", "DELAY", "(none)"), "2") << "mail settings saved";
}

// With the session's own message boxes on the X server: between the RMX-98 on COM1 and the Orinda
// 450 on COM4 the load step opens COM5, which is not there, and its box waits for the user. The
// manager's stop request answers the box and ends the program; the Orinda 450 is never opened.
TEST_F(TwoKeyboardsTest, TheManagersStopWhileAStartUpBoxIsOpenEndsTheProgram) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    GTEST_SKIP() << "needs an X server (DISPLAY)";
  }
  Configure(2, "COM5", {});
  program_.Environment().remove("QUORVANT_DRAVOST_TEST_FIFO");
  program_.Environment().insert("QT_QPA_PLATFORM", "xcb");
  program_.Environment().insert("QUORVANT_KEYBOARD", "recorder");
  ASSERT_TRUE(program_.Start());
  ASSERT_EQ(Answer(rmx_), Lines("RMX - Keyboard", "Initialized")) << program_.Log();
  // The box for COM5 is open now, or opens right away and finds the request waiting.
  program_.Terminate();
  EXPECT_EQ(program_.WaitForEnd(), 0) << program_.Log();
  EXPECT_NE(program_.Log().find("the service manager stops the service"), std::string::npos)
      << program_.Log();
  EXPECT_EQ(program_.Log().find("message box:"), std::string::npos)
      << "a box on the screen, not in the log";
  EXPECT_EQ(orinda_.SentUntilNow(), "") << "the Orinda 450 on COM4 was not opened";
}

}  // namespace
}  // namespace dravost::testing
