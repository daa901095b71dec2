#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/keyboard/top_level_windows.h"
#include "service/onscreen_keyboard/keyb_sf.h"
#include "service/onscreen_keyboard/tests/keyb_sf_fixture.h"

namespace dravost {
namespace {

using namespace std::chrono_literals;
using testing::PressBetweenKeys;
using testing::PressKey;

// The keyboard on Qt's offscreen platform, its keys through XTest into the X server, and the test's
// X client as the "Notepad" window, opened before the keyboard loads.
class KeybSfOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP() << "no DISPLAY: these tests need an X server (scripts/test starts Xvfb)";
    }
    std::string error;
    notepad_ = platform::XFocusWindow::Open(error, "Notepad");
    ASSERT_TRUE(notepad_) << error;
    notepad_->SetProcessId(4321);
    notepad_->SetCapsLock(false);
    input_ = platform::OpenXTestKeyboardInput(error);
    ASSERT_TRUE(input_) << error;
    windows_ = platform::OpenXTopLevelWindows(error);
    ASSERT_TRUE(windows_) << error;
    engine_ = std::make_unique<KeyEngine>(*input_);
  }

  void TearDown() override {
    if (notepad_) {
      notepad_->SetCapsLock(false);
    }
  }

  // Loads and shows the keyboard.
  KeybSf& Keyboard() {
    keyboard_ = std::make_unique<KeybSf>(*engine_, *windows_);
    testing::ShowKeyboard(*keyboard_);
    return *keyboard_;
  }

  // What a press on the key typed into the window.
  std::vector<platform::XKeyPress> Type(platform::XFocusWindow& window, int index,
                                        Qt::MouseButton button = Qt::LeftButton) {
    window.Clear();
    PressKey(*keyboard_, index, button);
    return window.WaitForKeyPresses(1, 5s);
  }

  std::unique_ptr<platform::XFocusWindow> notepad_;
  std::unique_ptr<platform::KeyboardInput> input_;
  std::unique_ptr<platform::TopLevelWindows> windows_;
  std::unique_ptr<KeyEngine> engine_;
  std::unique_ptr<KeybSf> keyboard_;
};

TEST_F(KeybSfOnX, KeysArriveInTheNotepadWindow) {
  KeybSf& keyboard = Keyboard();
  EXPECT_EQ(keyboard.TargetWindow(), notepad_->Id());
  EXPECT_EQ(keyboard.TargetProcessId(), 4321u);
  const struct {
    int index;
    unsigned long keysym;
  } keys[] = {{2, XK_1},   {11, XK_0},         {28, XK_q},    {0, XK_Escape},
              {17, XK_F5}, {26, XK_BackSpace}, {69, XK_space}};
  for (const auto& key : keys) {
    const auto presses = Type(*notepad_, key.index);
    ASSERT_EQ(presses.size(), 1u) << key.index;
    EXPECT_EQ(presses[0].keysym, key.keysym) << key.index;
    EXPECT_FALSE(presses[0].synthetic);
  }
  const auto right = Type(*notepad_, 3, Qt::RightButton);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].keysym, static_cast<unsigned long>(XK_2)) << "a right press acts as a left";

  notepad_->Clear();
  PressBetweenKeys(keyboard);
  EXPECT_EQ(notepad_->WaitForKeyPresses(1, 5s).size(), 1u);
  EXPECT_EQ(notepad_->Text(), "a");
}

TEST_F(KeybSfOnX, TheLockKeyTogglesCapsLockOnTheServer) {
  KeybSf& keyboard = Keyboard();
  Type(*notepad_, kLockKey);
  EXPECT_EQ(keyboard.kxButtons_H1(28)->Caption(), "Q");
  Type(*notepad_, 28);
  EXPECT_EQ(notepad_->Text(), "Q");
  Type(*notepad_, kLockKey);
  EXPECT_EQ(keyboard.kxButtons_H1(28)->Caption(), "q");
  Type(*notepad_, 28);
  EXPECT_EQ(notepad_->Text(), "q");
}

TEST_F(KeybSfOnX, TheAKeyReachesTheTargetAsAKeyDownOfItsOwn) {
  Keyboard();
  const auto presses = Type(*notepad_, 42);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].keysym, static_cast<unsigned long>(XK_a));
  EXPECT_TRUE(presses[0].synthetic);
}

TEST_F(KeybSfOnX, APressMovesTheFocusToTheTarget) {
  Keyboard();
  std::string error;
  const auto other = platform::XFocusWindow::Open(error, "Terminal");
  ASSERT_TRUE(other) << error;
  ASSERT_FALSE(notepad_->HoldsFocus());
  const auto presses = Type(*notepad_, 4);
  EXPECT_TRUE(notepad_->HoldsFocus());
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].text, "3");
  EXPECT_TRUE(other->WaitForKeyPresses(1, 100ms).empty());
}

TEST_F(KeybSfOnX, ANotepadOpenedAfterTheLoadIsNotFound) {
  notepad_.reset();
  KeybSf& keyboard = Keyboard();
  std::string error;
  notepad_ = platform::XFocusWindow::Open(error, "Notepad");
  ASSERT_TRUE(notepad_) << error;
  EXPECT_EQ(keyboard.TargetWindow(), 0u);
  EXPECT_EQ(keyboard.TargetProcessId(), 0u);
  EXPECT_EQ(Type(*notepad_, 5).size(), 1u) << "the keys still go to the focus";
}

// The window closed after the load: the focus step and the "a" key's message name a window that is
// gone, which costs those requests and nothing else. (The other window is opened first: the server
// gives a new client the window numbers that a closed one used.)
TEST_F(KeybSfOnX, ATargetClosedAfterTheLoadEndsNothing) {
  Keyboard();
  std::string error;
  const auto other = platform::XFocusWindow::Open(error, "Terminal");
  ASSERT_TRUE(other) << error;
  notepad_.reset();
  PressKey(*keyboard_, 42);
  const auto presses = Type(*other, 6);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].text, "5");
  EXPECT_TRUE(other->HoldsFocus());
}

}  // namespace
}  // namespace dravost
