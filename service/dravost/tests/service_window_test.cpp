// The Service window as it shows itself: its place on the screen and its title's face.
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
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

// A system without "Impact" must not draw the title in whatever symbol font it offers instead.
TEST_F(ServiceWindowTest, TheTitleIsDrawnInATextFace) {
  ASSERT_EQ(Start(), std::nullopt);
  const QFontInfo face(window_->findChild<QLabel*>("Label1")->font());
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(face.family());
  EXPECT_TRUE(systems.contains(QFontDatabase::Latin)) << face.family().toStdString();
  EXPECT_FALSE(systems.contains(QFontDatabase::Symbol)) << face.family().toStdString();
  EXPECT_EQ(face.pointSize(), 14);
  if (!face.family().startsWith("Impact")) {
    EXPECT_TRUE(face.bold()) << "the bold sans in its place";
  }
}

}  // namespace
}  // namespace dravost::testing
