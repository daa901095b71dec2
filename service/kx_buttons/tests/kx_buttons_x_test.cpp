// The button on the X server that $DISPLAY names, pressed through the server's own pointer.
#include <gtest/gtest.h>

#include <QTest>

#include "service/kx_buttons/tests/hosted_button.h"
#include "service/kx_buttons/tests/jump_press.h"

namespace dravost {
namespace {

class KxButtonsOnX : public testing::PointerOnX {};

TEST_F(KxButtonsOnX, APressRightAfterThePointersArrivalShowsThePressedFace) {
  testing::HostedButton hosted;
  hosted.button->InitProperties();
  hosted.Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hosted.Form()));
  const QPoint away = hosted.Form().frameGeometry().bottomRight() + QPoint(20, 20);
  EXPECT_TRUE(PressesAfterAJumpShowPressed(*hosted.button, away));
}

}  // namespace
}  // namespace dravost
