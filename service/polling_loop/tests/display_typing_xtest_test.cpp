// The display-typing sequence with the key states of a real X server: keys are held down through
// a tick, as a user's fingers hold them far longer than the timer's millisecond.
#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "service/polling_loop/tests/polling_loop_fixture.h"

namespace dravost {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<platform::KeyboardInput> OpenXServer() {
  std::string error;
  return platform::OpenXTestKeyboardInput(error);
}

class DisplayTypingXTest : public PollingLoopTest {
 protected:
  DisplayTypingXTest() : PollingLoopTest(OpenXServer()) {}

  void SetUp() override {
    std::string error;
    focus_ = platform::XFocusWindow::Open(error);
    if (!focus_ || own_input_ == nullptr) {
      GTEST_SKIP() << "needs an X server: " << error;
    }
  }

  void Send(uint8_t key, bool up) {
    input_.SendKeyEvent(
        {key, platform::ScanCodeOf(key), up ? platform::kKeyEventKeyUp : uint32_t{0}});
  }

  // Each key goes down, a tick passes, and it comes up again.
  void Press(std::string_view keys) {
    for (char key : keys) {
      Send(static_cast<uint8_t>(key), false);
      Tick();
      Send(static_cast<uint8_t>(key), true);
    }
  }

  std::unique_ptr<platform::XFocusWindow> focus_;
};

TEST_F(DisplayTypingXTest, KeysTypedAnywhereReachTheDisplay) {
  OpenPorts({{kRmx128, 1}});
  // X is pressed and let go between two ticks, and typing mode later sees only a press that is
  // over: it is not typed.
  Press("L");
  Send('X', false);
  Send('X', true);
  Press("CD\r2HI\r");
  EXPECT_EQ(loop_.TypingState(), kTypingIdle);
  EXPECT_EQ(com1_.SentUntilNow(),
            *keyboards::DisplayLineFrame(1, "H") + *keyboards::DisplayLineFrame(1, "HI"));
  EXPECT_EQ(focus_->WaitForKeyPresses(9, 5s).size(), 9u) << "the keys reach the focused window";
}

}  // namespace
}  // namespace dravost
