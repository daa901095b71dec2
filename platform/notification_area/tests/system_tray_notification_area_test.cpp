#include "platform/notification_area/system_tray_notification_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

namespace {

class SystemTrayNotificationAreaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "notification_area_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
  }
};

TEST_F(SystemTrayNotificationAreaTest, ActivationsBecomeThePlatformsMouseMessages) {
  using Area = platform::SystemTrayNotificationArea;
  const std::vector<std::pair<QSystemTrayIcon::ActivationReason, std::vector<uint32_t>>> cases = {
      {QSystemTrayIcon::Trigger, {platform::kWmLButtonDown, platform::kWmLButtonUp}},
      {QSystemTrayIcon::DoubleClick, {platform::kWmLButtonDblClk}},
      {QSystemTrayIcon::Context, {platform::kWmRButtonDown, platform::kWmRButtonUp}},
      {QSystemTrayIcon::MiddleClick, {platform::kWmMButtonDown, platform::kWmMButtonUp}},
      {QSystemTrayIcon::Unknown, {}},
  };
  for (const auto& [reason, messages] : cases) {
    EXPECT_EQ(Area::MouseMessagesFor(reason), messages) << reason;
  }
}

TEST_F(SystemTrayNotificationAreaTest, WithoutANotificationAreaAddingDoesNothing) {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    GTEST_SKIP() << "needs a session without a notification area (the offscreen platform and "
                    "no tray on D-Bus)";
  }
  platform::SystemTrayNotificationArea area;
  area.SetMessageSink([](uint32_t, uint32_t, uint32_t) {});
  platform::NotifyIconData data;
  data.flags = platform::kNifMessage | platform::kNifTip;
  data.callback_message = 0x465;
  data.tip = "tip";
  EXPECT_FALSE(area.Notify(platform::NotifyIconMessage::kAdd, data));
  EXPECT_FALSE(area.Notify(platform::NotifyIconMessage::kModify, data));
  EXPECT_FALSE(area.Notify(platform::NotifyIconMessage::kDelete, data));
}

TEST(ShownTipTest, CutsToTheCharactersThePlatformShows) {
  EXPECT_EQ(platform::ShownTip(QString(70, 'x')), QString(63, 'x'));
  EXPECT_EQ(platform::ShownTip(QString(63, 'x')), QString(63, 'x'));
  EXPECT_EQ(platform::ShownTip(""), "");
  // A character outside the basic plane that would be split is left out whole.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(platform::ShownTip(QString(62, 'x') + emoji), QString(62, 'x'));
}

}  // namespace
