// A pointer that jumps onto a button and presses at once, with no move over it before the press,
// as a touch screen or a tablet gives it, through the X server's pointer.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <cstdlib>
#include <memory>
#include <string>

#include "service/kx_buttons/kx_buttons_h.h"
#include "testing/wait_for.h"
#include "testing/x_pointer.h"

namespace dravost::testing {

// Tests on the X server that $DISPLAY names, with its pointer; they skip without a display.
class PointerOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP() << "no DISPLAY: these tests need an X server (scripts/test starts Xvfb)";
    }
    std::string error;
    pointer_ = quorvant::testing::XPointer::Open(error);
    ASSERT_TRUE(pointer_) << error;
  }

  // A few times over, each time at another place across the button so that no two presses make a
  // double click: the pointer visits the place, leaves for `away` (screen coordinates outside the
  // button's window), jumps back and presses the left button at once. Qt reports no move for a
  // pointer that comes back to where it last saw it, so its arrival is all that the button learns
  // before the press. Each press must show the button pressed-over, with a face other than its face
  // at rest, until the release.
  ::testing::AssertionResult PressesAfterAJumpShowPressed(kxButtons_H& button, const QPoint& away) {
    using quorvant::testing::WaitFor;
    constexpr int kTrials = 5;
    const auto face = [&button] { return button.hDC().SelectedBitmap().ToImage(); };
    const auto leave = [&] {
      pointer_->JumpTo(away.x(), away.y());
      return WaitFor([&] { return !button.Hovering(); });
    };
    for (int trial = 1; trial <= kTrials; ++trial) {
      const QPoint on =
          button.mapToGlobal(QPoint(button.width() * trial / (kTrials + 1), button.height() / 2));
      pointer_->JumpTo(on.x(), on.y());
      if (!WaitFor([&] { return button.Hovering(); }) || !leave()) {
        return ::testing::AssertionFailure() << "no hover came and went, trial " << trial;
      }
      const QImage rest = face();
      pointer_->JumpTo(on.x(), on.y());
      pointer_->Press(1);
      if (!WaitFor([&] { return (button.StateFlags() & kxButtons_H::kMousePressed) != 0; })) {
        return ::testing::AssertionFailure() << "no press arrived, trial " << trial;
      }
      const bool over = (button.StateFlags() & kxButtons_H::kMouseOver) != 0;
      const bool pressed_face = face() != rest;
      pointer_->Release(1);
      if (!over || !pressed_face) {
        return ::testing::AssertionFailure()
               << "trial " << trial << ": pressed " << (over ? "over" : "but not over") << ", "
               << (pressed_face ? "the pressed face" : "the face at rest");
      }
      if (!WaitFor([&] { return !button.LeftButtonDown(); }) || !leave()) {
        return ::testing::AssertionFailure()
               << "the release or the leaving did not arrive, trial " << trial;
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<quorvant::testing::XPointer> pointer_;
};

}  // namespace dravost::testing
