// The Service window as it shows itself: its place on the screen.
#include <QGuiApplication>
#include <QScreen>

#include "service/dravost/tests/service_fixture.h"

namespace dravost::testing {
namespace {

class ServiceWindowTest : public ServiceFixture {};

// At the right-hand edge of the screen, 12 twips (about a pixel) in from it and from the top, by
// the size the window is shown in.
TEST_F(ServiceWindowTest, TheWindowSitsAtTheTopRightOfTheScreen) {
  ASSERT_EQ(Start(), std::nullopt);
  window_->ShowNormal();
  const int screen_width = QGuiApplication::primaryScreen()->geometry().width();
  const int right_gap = screen_width - (window_->x() + window_->width());
  EXPECT_GE(right_gap, 0) << window_->x() << " + " << window_->width();
  EXPECT_LE(right_gap, 2) << window_->x() << " + " << window_->width();
  EXPECT_LE(window_->y(), 2);
}

}  // namespace
}  // namespace dravost::testing
