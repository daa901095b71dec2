// The on-screen keyboard on the X server that $DISPLAY names, its keys pressed through the
// server's own pointer. Its keys tap through the recorder, and no window is looked for.
#include <gtest/gtest.h>

#include <memory>

#include "platform/keyboard/recorder.h"
#include "platform/keyboard/top_level_windows.h"
#include "service/key_engine/key_engine.h"
#include "service/kx_buttons/tests/jump_press.h"
#include "service/onscreen_keyboard/keyb_sf.h"
#include "service/onscreen_keyboard/tests/keyb_sf_fixture.h"

namespace dravost {
namespace {

class KeybSfPointerOnX : public testing::PointerOnX {};

TEST_F(KeybSfPointerOnX, AKeyPressedRightAfterThePointersArrivalShowsPressed) {
  platform::Recorder recorder(platform::KeepEvents::kNo);
  KeyEngine engine(recorder);
  const std::unique_ptr<platform::TopLevelWindows> windows = platform::NoTopLevelWindows();
  KeybSf keyboard(engine, *windows);
  testing::ShowKeyboard(keyboard);
  const QPoint away = keyboard.frameGeometry().bottomRight() + QPoint(20, 20);
  EXPECT_TRUE(PressesAfterAJumpShowPressed(*keyboard.kxButtons_H1(28), away));
}

}  // namespace
}  // namespace dravost
