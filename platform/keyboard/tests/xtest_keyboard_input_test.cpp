#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/recorder.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/keyboard/tests/scoped_environment.h"

namespace platform {
namespace {

using std::chrono::seconds;

constexpr uint8_t kShift = 0x10;
constexpr uint8_t kAlt = 0x12;
constexpr uint8_t kCapsLock = 0x14;
constexpr uint8_t kInsert = 0x2D;

// Each test owns the server's input focus and starts with Caps Lock off.
class XTestKeyboardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = XFocusWindow::Open(error);
    if (!window_) {
      GTEST_SKIP() << "needs an X server: " << error;
    }
    window_->SetCapsLock(false);
    input_ = OpenXTestKeyboardInput(error);
    ASSERT_NE(input_, nullptr) << error;
  }

  void TearDown() override {
    if (window_) {
      window_->SetCapsLock(false);
    }
  }

  void Send(uint8_t virtual_key, bool up) {
    input_->SendKeyEvent(
        {virtual_key, ScanCodeOf(virtual_key), kKeyEventExtended | (up ? kKeyEventKeyUp : 0u)});
  }
  void Tap(uint8_t virtual_key) {
    Send(virtual_key, false);
    Send(virtual_key, true);
  }

  std::unique_ptr<XFocusWindow> window_;
  std::unique_ptr<KeyboardInput> input_;
};

TEST_F(XTestKeyboardInputTest, TypesLettersDigitsFullStopFunctionKeysAndChords) {
  Tap('A');
  Send(kShift, false);
  Tap('A');
  Send(kShift, true);
  Tap(kCapsLock);
  Tap('B');
  Tap(kCapsLock);
  Tap('B');
  Tap('3');
  Tap(0xBE);  // full stop
  Tap(0x74);  // F5
  Send(kAlt, false);
  Tap(0x73);  // F4
  Send(kAlt, true);

  std::vector<XKeyPress> presses = window_->WaitForKeyPresses(12, seconds(5));
  std::vector<unsigned long> keysyms;
  for (const XKeyPress& press : presses) {
    keysyms.push_back(press.keysym);
  }
  EXPECT_EQ(keysyms,
            (std::vector<unsigned long>{XK_a, XK_Shift_L, XK_A, XK_Caps_Lock, XK_B, XK_Caps_Lock,
                                        XK_b, XK_3, XK_period, XK_F5, XK_Alt_L, XK_F4}));
  EXPECT_EQ(window_->Text(), "aABb3.");
  ASSERT_EQ(presses.size(), 12u);
  EXPECT_NE(presses[11].state & kXMod1Mask, 0u) << "F4 with Alt held";
}

// Every character that the layout has a key for comes out as itself, with the Shift that the
// layout asks for and nothing added by the backend.
TEST_F(XTestKeyboardInputTest, TypesEveryCharacterOfTheLayout) {
  std::string expected;
  size_t presses = 0;
  for (int character = 0x20; character < 0x7F; ++character) {
    std::optional<LayoutKey> key = LayoutKeyFor(static_cast<uint8_t>(character));
    ASSERT_TRUE(key.has_value()) << character;
    if (key->shift) {
      Send(kShift, false);
      ++presses;
    }
    Tap(key->virtual_key);
    ++presses;
    if (key->shift) {
      Send(kShift, true);
    }
    expected += static_cast<char>(character);
  }
  window_->WaitForKeyPresses(presses, seconds(10));
  EXPECT_EQ(window_->Text(), expected);
}

TEST_F(XTestKeyboardInputTest, CapsLockToggleIsTheServersIndicator) {
  EXPECT_EQ(input_->KeyState(kCapsLock), 0);
  Tap(kCapsLock);
  EXPECT_EQ(input_->KeyState(kCapsLock), kKeyStateToggled);
  Send(kCapsLock, false);
  EXPECT_EQ(input_->KeyState(kCapsLock), kKeyStateToggled | kKeyStateDown) << "held";
  Send(kCapsLock, true);
  EXPECT_EQ(input_->KeyState(kCapsLock), 0);
  window_->SetCapsLock(true);
  EXPECT_EQ(input_->KeyState(kCapsLock), kKeyStateToggled) << "locked by another client";
}

TEST_F(XTestKeyboardInputTest, InsertToggleFlipsWithEachPress) {
  uint16_t before = input_->KeyState(kInsert) & kKeyStateToggled;
  Tap(kInsert);
  EXPECT_EQ(input_->KeyState(kInsert), before ^ kKeyStateToggled);
  Tap(kInsert);
  EXPECT_EQ(input_->KeyState(kInsert), before);

  // Held until the server repeats it: still one press for the toggle.
  Send(kInsert, false);
  size_t presses = window_->WaitForKeyPresses(100, std::chrono::milliseconds(1500)).size();
  Send(kInsert, true);
  ASSERT_GT(presses, 4u) << "the server repeats a held key";
  EXPECT_EQ(input_->KeyState(kInsert), before ^ kKeyStateToggled);
}

TEST_F(XTestKeyboardInputTest, AsyncStateSeesHeldKeysAndEveryPressSinceTheLastQuery) {
  input_->AsyncKeyState('L');
  EXPECT_EQ(input_->AsyncKeyState('L'), 0);

  // Pressed and released between two queries: the press is not lost.
  Tap('L');
  EXPECT_EQ(input_->AsyncKeyState('L'), kAsyncKeyStatePressed);
  EXPECT_EQ(input_->AsyncKeyState('L'), 0);

  Send('C', false);
  EXPECT_EQ(input_->AsyncKeyState('C'), kKeyStateDown | kAsyncKeyStatePressed);
  EXPECT_EQ(input_->AsyncKeyState('C'), kKeyStateDown);
  Send('C', true);
  EXPECT_EQ(input_->AsyncKeyState('C'), 0);

  // Either Shift key is the generic Shift.
  Send(0xA1, false);
  EXPECT_EQ(input_->AsyncKeyState(kShift), kKeyStateDown | kAsyncKeyStatePressed);
  EXPECT_EQ(input_->KeyState(kShift) & kKeyStateDown, kKeyStateDown);
  Send(0xA1, true);
  EXPECT_EQ(input_->AsyncKeyState(kShift), 0);
}

// Presses that another client makes (a real keyboard, here the focus window's own XTest) count.
TEST_F(XTestKeyboardInputTest, AsyncStateSeesPressesOfOtherClients) {
  input_->AsyncKeyState('D');
  window_->TapKeyAsUser(XK_d);
  EXPECT_EQ(input_->AsyncKeyState('D'), kAsyncKeyStatePressed);
}

TEST_F(XTestKeyboardInputTest, IsWhatOpenKeyboardInputChoosesWhereADisplayIsSet) {
  for (const char* name : {"x11", ""}) {
    ScopedEnvironment backend("QUORVANT_KEYBOARD", name);
    std::unique_ptr<KeyboardInput> input = OpenKeyboardInput();
    EXPECT_EQ(dynamic_cast<Recorder*>(input.get()), nullptr) << name;
  }
}

}  // namespace
}  // namespace platform
