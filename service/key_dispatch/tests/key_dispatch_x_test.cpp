#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/keyboard/testing/x_request_counter.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "service/key_dispatch/key_dispatch.h"

namespace dravost {
namespace {

using namespace std::chrono_literals;

class KeyDispatchOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP() << "no DISPLAY: these tests need an X server (scripts/test starts Xvfb)";
    }
    std::string error;
    window_ = platform::XFocusWindow::Open(error);
    ASSERT_TRUE(window_) << error;
    input_ = platform::OpenXTestKeyboardInput(error);
    ASSERT_TRUE(input_) << error;
    window_->SetCapsLock(false);
    engine_ = std::make_unique<KeyEngine>(*input_);
    dispatch_ = std::make_unique<KeyDispatch>(*engine_, ports_);
    KeyMap& map = dispatch_->MapOf(kRmx128);
    map[1] = "aB3.x!";
    map[2] = "Key F5";
    map[3] = "Ctrl+ A";
    map[4] = "CAPKey Q";
    map[5] = "Total: 3.50 EUR!";
    map[6] = "Caf\xe9 \xa3\x80";
  }

  void TearDown() override {
    if (window_) {
      window_->SetCapsLock(false);
    }
  }

  std::vector<platform::XKeyPress> Press(const char* key, std::size_t presses) {
    window_->Clear();
    dispatch_->DispatchKeyCode(key, kRmx128);
    return window_->WaitForKeyPresses(presses, 5s);
  }

  std::unique_ptr<platform::XFocusWindow> window_;
  std::unique_ptr<platform::KeyboardInput> input_;
  corvanta::CorvantaLibrary corvanta_;
  platform::ScriptedMessageBox boxes_;
  KeyboardPorts ports_{corvanta_, boxes_};
  std::unique_ptr<KeyEngine> engine_;
  std::unique_ptr<KeyDispatch> dispatch_;
};

// Letters of both cases through the Caps Lock rule, a digit, a full stop and a shifted
// character, as the focused application sees them.
TEST_F(KeyDispatchOnX, TypedTextArrivesAsItsCharacters) {
  // a, Caps Lock, B, 3, full stop, Caps Lock, x, Shift, 1.
  Press("1", 9);
  EXPECT_EQ(window_->Text(), "aB3.x!");
}

// A typed entry asks nothing of the server: the Caps Lock rule reads the state that the backend
// keeps, and the entry's key events are all that reaches the server.
TEST_F(KeyDispatchOnX, ATypedEntryIsItsKeyEventsAloneWithoutARoundTrip) {
  std::string error;
  std::unique_ptr<platform::XRequestCounter> counter = platform::XRequestCounter::Start(error);
  ASSERT_TRUE(counter) << error;
  input_->AsyncKeyState('L');
  counter->Take();
  // T and E after a Caps Lock tap, o after another; ":" and "!" with Shift: 21 presses.
  Press("5", 21);
  EXPECT_EQ(window_->Text(), "Total: 3.50 EUR!");
  // The backend's are those of the client that sent key events; the focus window asks the server
  // for its keymap when it first looks a key up.
  std::vector<platform::XRequest> requests = counter->Take();
  const auto first_key =
      std::find_if(requests.begin(), requests.end(),
                   [](const platform::XRequest& request) { return request.fake_input; });
  ASSERT_NE(first_key, requests.end());
  const unsigned long backend = first_key->client;
  std::erase_if(requests,
                [&](const platform::XRequest& request) { return request.client != backend; });
  EXPECT_EQ(requests.size(), 42u);
  for (const platform::XRequest& request : requests) {
    EXPECT_TRUE(request.fake_input) << int(request.major) << "/" << int(request.minor);
  }
}

// Letters and signs of the code page that the layout has no key for arrive as themselves.
TEST_F(KeyDispatchOnX, AccentedLettersAndSignsArriveAsThemselves) {
  // Caps Lock, C, Caps Lock, a, f, é, blank, £, €.
  const auto presses = Press("6", 9);
  EXPECT_EQ(window_->Text(), "Caf\xe9 \xa3");
  ASSERT_EQ(presses.size(), 9u);
  EXPECT_EQ(presses.back().keysym, 0x10020acUL) << "the euro sign";
}

TEST_F(KeyDispatchOnX, FunctionKeyAndChordArrive) {
  const auto f5 = Press("2", 1);
  ASSERT_EQ(f5.size(), 1u);
  EXPECT_EQ(f5[0].keysym, static_cast<unsigned long>(XK_F5));

  const auto chord = Press("3", 2);
  ASSERT_EQ(chord.size(), 2u);
  EXPECT_EQ(chord[0].keysym, static_cast<unsigned long>(XK_Control_L));
  EXPECT_EQ(chord[1].keysym, static_cast<unsigned long>(XK_a));
  EXPECT_NE(chord[1].state & platform::kXControlMask, 0u);
}

TEST_F(KeyDispatchOnX, CapEntryTypesTheCapitalAndLeavesCapsLockOff) {
  // Caps Lock, Q, Caps Lock.
  Press("4", 3);
  EXPECT_EQ(window_->Text(), "Q");
  EXPECT_EQ(input_->KeyState(keyboards::kVkCapital) & platform::kKeyStateToggled, 0);
}

}  // namespace
}  // namespace dravost
