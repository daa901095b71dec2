#include "brisel/c_brisel.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QMetaProperty>
#include <QPixmap>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/system_colors.h"
#include "platform/notification_area/fake_notification_area.h"

namespace {

using platform::FakeNotificationArea;
using platform::NotifyIconMessage;

constexpr char kDefaultTip[] = "Wyro 5 - Brisel Control.";

// One control on a fake notification area, with the host's change notices and the raised events
// written down as text.
struct Hosted {
  explicit Hosted(bool user_mode = true) {
    auto area = std::make_unique<FakeNotificationArea>(record);
    fake = area.get();
    platform::AmbientProperties ambient;
    ambient.user_mode = user_mode;
    control = std::make_unique<brisel::cBrisel>(
        platform::UserControlHost(ambient, [this](const QString& name) { notices << name; }),
        std::move(area));
    QObject::connect(control.get(), &brisel::cBrisel::MouseMove, [this](qint32 id) {
      events.push_back("MouseMove(" + std::to_string(id) + ")");
    });
    const auto log = [this](const char* name) {
      return [this, name](qint16 button, qint32 id) {
        events.push_back(std::string(name) + "(" + std::to_string(button) + "," +
                         std::to_string(id) + ")");
      };
    };
    QObject::connect(control.get(), &brisel::cBrisel::MouseDown, log("MouseDown"));
    QObject::connect(control.get(), &brisel::cBrisel::MouseUp, log("MouseUp"));
    QObject::connect(control.get(), &brisel::cBrisel::MouseDblClick, log("MouseDblClick"));
  }

  std::shared_ptr<FakeNotificationArea::Record> record =
      std::make_shared<FakeNotificationArea::Record>();
  FakeNotificationArea* fake = nullptr;
  QStringList notices;
  std::vector<std::string> events;
  std::unique_ptr<brisel::cBrisel> control;
};

class BriselTest : public ::testing::Test {
 protected:
  static platform::Picture Icon(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return platform::Picture::FromIcon(QIcon(QPixmap::fromImage(image)));
  }
};

TEST_F(BriselTest, MouseMessagesRaiseTheEventsOfTheTable) {
  Hosted hosted;
  hosted.control->SetInTray(true);
  const std::vector<std::pair<uint32_t, std::vector<std::string>>> cases = {
      {0x200, {"MouseMove(0)"}},
      {0x201, {"MouseDown(1,0)"}},
      {0x202, {"MouseUp(1,0)"}},
      {0x203, {"MouseDblClick(1,0)"}},
      {0x204, {"MouseDown(2,0)"}},
      {0x205, {"MouseUp(2,0)"}},
      {0x206, {"MouseDblClick(2,0)"}},
      {0x207, {}},
      {0x208, {}},
      {0x209, {}},
      {0x20A, {}},
      {0x0, {}},
  };
  for (const auto& [message, expected] : cases) {
    hosted.events.clear();
    hosted.fake->SendMouseMessage(message);
    EXPECT_EQ(hosted.events, expected) << std::hex << message;
  }
}

TEST_F(BriselTest, LoadingAtRunTimeAddsTheBareIconThenSetsIconThenTip) {
  const platform::Picture icon = Icon(Qt::red);
  platform::PropertyBag bag;
  bag.WriteProperty("InTray", true);
  bag.WriteProperty("TrayIcon", QVariant::fromValue(icon));
  bag.WriteProperty("TrayTip", QString("Keyboard Service Version 1.02"));

  Hosted hosted;
  hosted.control->ReadProperties(bag);

  const auto& calls = hosted.record->calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].message, NotifyIconMessage::kAdd);
  EXPECT_EQ(calls[0].data.flags, platform::kNifMessage);
  EXPECT_EQ(calls[0].data.callback_message, brisel::kTrayCallbackMessage);
  EXPECT_EQ(calls[1].message, NotifyIconMessage::kModify);
  EXPECT_EQ(calls[1].data.flags, platform::kNifIcon);
  EXPECT_EQ(calls[1].data.icon.cacheKey(), icon.Icon().cacheKey());
  EXPECT_EQ(calls[2].message, NotifyIconMessage::kModify);
  EXPECT_EQ(calls[2].data.flags, platform::kNifTip);
  EXPECT_EQ(calls[2].data.tip, "Keyboard Service Version 1.02");
  EXPECT_EQ(hosted.notices, QStringList({"InTray", "TrayIcon", "TrayTip"}));
  EXPECT_TRUE(hosted.record->shown);
  EXPECT_EQ(hosted.control->TrayIcon(), icon);
  EXPECT_EQ(hosted.control->Picture(), icon);
}

TEST_F(BriselTest, NewInstanceSavesAllThreePropertiesInOrder) {
  Hosted hosted;
  hosted.control->InitProperties();
  EXPECT_FALSE(hosted.control->InTray());
  EXPECT_EQ(hosted.control->TrayTip(), kDefaultTip);
  EXPECT_EQ(hosted.control->TrayIcon().PictureType(), platform::Picture::Type::kIcon);
  EXPECT_EQ(hosted.control->TrayIcon(), hosted.control->Picture());
  EXPECT_EQ(hosted.notices, QStringList({"TrayTip", "TrayIcon"}));

  platform::PropertyBag bag;
  hosted.control->WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), QStringList({"intray", "trayicon", "traytip"}));
  EXPECT_EQ(bag.ReadProperty("InTray"), QVariant(false));
  EXPECT_EQ(bag.ReadProperty("TrayTip"), QVariant(QString(kDefaultTip)));
  EXPECT_TRUE(hosted.record->calls.empty());
}

TEST_F(BriselTest, EmptyBagLoadsTheDefaults) {
  Hosted hosted;
  hosted.control->ReadProperties(platform::PropertyBag());
  EXPECT_FALSE(hosted.control->InTray());
  EXPECT_EQ(hosted.control->TrayTip(), kDefaultTip);
  EXPECT_EQ(hosted.control->TrayIcon(), hosted.control->Picture());
  EXPECT_EQ(hosted.control->TrayIcon().PictureType(), platform::Picture::Type::kIcon);
}

TEST_F(BriselTest, InTrayAtDesignTimeIsOnlyStoredAndShowsWhenTheFormRuns) {
  platform::PropertyBag bag;
  {
    Hosted designed(false);
    designed.control->InitProperties();
    designed.control->SetInTray(true);
    EXPECT_TRUE(designed.control->InTray());
    EXPECT_TRUE(designed.record->calls.empty());
    EXPECT_FALSE(designed.record->hooked);
    EXPECT_TRUE(designed.notices.contains("InTray"));
    designed.control->WriteProperties(bag);
    designed.control->SetInTray(false);
    EXPECT_TRUE(designed.record->calls.empty());
  }
  Hosted running;
  running.control->ReadProperties(bag);
  EXPECT_TRUE(running.record->shown);
  EXPECT_EQ(running.record->icon.tip, kDefaultTip);
  EXPECT_TRUE(running.record->icon.flags & platform::kNifIcon);
}

TEST_F(BriselTest, InTraySetToItsOwnValueChangesNothing) {
  Hosted hosted;
  hosted.control->SetInTray(false);
  hosted.control->SetInTray(true);
  hosted.control->SetInTray(true);
  EXPECT_EQ(hosted.notices, QStringList({"InTray"}));
  EXPECT_EQ(hosted.record->calls.size(), 1u);
}

TEST_F(BriselTest, PicturesThatAreNoIconAreIgnoredWithoutNotice) {
  Hosted hosted;
  const platform::Picture icon = Icon(Qt::red);
  hosted.control->SetTrayIcon(icon);
  hosted.control->SetInTray(true);
  hosted.notices.clear();
  const size_t calls = hosted.record->calls.size();

  QImage bitmap(8, 8, QImage::Format_RGB32);
  bitmap.fill(Qt::blue);
  for (const platform::Picture& picture :
       {platform::Picture::FromBitmap(bitmap), platform::Picture(),
        platform::Picture::Load("/nonexistent/brisel.ico")}) {
    hosted.control->SetTrayIcon(picture);
  }
  platform::PropertyBag bag;
  bag.WriteProperty("TrayIcon", QString("not a picture"));
  hosted.control->ReadProperties(bag);

  EXPECT_EQ(hosted.control->TrayIcon(), icon);
  EXPECT_EQ(hosted.record->icon.icon.cacheKey(), icon.Icon().cacheKey());
  EXPECT_FALSE(hosted.notices.contains("TrayIcon"));
  for (size_t i = calls; i < hosted.record->calls.size(); ++i) {
    EXPECT_FALSE(hosted.record->calls[i].data.flags & platform::kNifIcon);
  }
}

TEST_F(BriselTest, TipsAreCutToSixtyThreeCharactersAndAnEmptyTipSetsNoTip) {
  const QString long_tip = QString("0123456789").repeated(7);
  Hosted hosted;
  hosted.control->SetTrayTip(long_tip);
  hosted.control->SetInTray(true);
  EXPECT_EQ(hosted.record->calls.back().data.tip, long_tip.left(63));
  EXPECT_EQ(hosted.record->icon.tip, long_tip.left(63));
  EXPECT_EQ(hosted.control->TrayTip(), long_tip);

  hosted.control->SetTrayTip("");
  EXPECT_EQ(hosted.record->calls.back().message, NotifyIconMessage::kModify);
  EXPECT_EQ(hosted.record->calls.back().data.flags, platform::kNifTip);
  EXPECT_EQ(hosted.record->icon.tip, "");

  hosted.control->SetTrayTip(long_tip);
  EXPECT_EQ(hosted.record->icon.tip, long_tip.left(63));

  Hosted bare;
  bare.control->SetInTray(true);
  EXPECT_EQ(bare.record->calls.back().data.flags, platform::kNifMessage);
}

TEST_F(BriselTest, TwoInstancesKeepTheirOwnIconsAndEvents) {
  Hosted first;
  Hosted second;
  first.control->SetTrayTip("first");
  second.control->SetTrayTip("second");
  first.control->SetInTray(true);
  second.control->SetInTray(true);

  first.fake->SendMouseMessage(platform::kWmLButtonDblClk);
  second.fake->SendMouseMessage(platform::kWmRButtonDown);
  EXPECT_EQ(first.events, std::vector<std::string>({"MouseDblClick(1,0)"}));
  EXPECT_EQ(second.events, std::vector<std::string>({"MouseDown(2,0)"}));

  first.control->SetInTray(false);
  EXPECT_FALSE(first.record->shown);
  EXPECT_TRUE(second.record->shown);
  EXPECT_EQ(second.record->icon.tip, "second");
  second.fake->SendMouseMessage(platform::kWmLButtonDblClk);
  first.fake->SendMouseMessage(platform::kWmLButtonDblClk);
  EXPECT_EQ(second.events.back(), "MouseDblClick(1,0)");
  EXPECT_EQ(first.events.size(), 1u);
}

TEST_F(BriselTest, EndingTheControlRemovesItsIcon) {
  Hosted hosted;
  hosted.control->SetInTray(true);
  const auto record = hosted.record;
  hosted.control.reset();
  EXPECT_EQ(record->calls.back().message, NotifyIconMessage::kDelete);
  EXPECT_FALSE(record->shown);
  EXPECT_FALSE(record->hooked);

  Hosted never_shown;
  never_shown.control.reset();
  EXPECT_TRUE(never_shown.record->calls.empty());
}

TEST_F(BriselTest, PropertiesAreReachableByName) {
  Hosted hosted;
  hosted.control->setProperty("TrayTip", QString("tip"));
  hosted.control->setProperty("InTray", true);
  EXPECT_EQ(hosted.control->TrayTip(), "tip");
  EXPECT_TRUE(hosted.record->shown);
  EXPECT_EQ(hosted.record->icon.tip, "tip");
  EXPECT_EQ(hosted.control->metaObject()->userProperty().name(), std::string("TrayTip"));
  const platform::Picture icon = Icon(Qt::green);
  hosted.control->setProperty("TrayIcon", QVariant::fromValue(icon));
  EXPECT_EQ(hosted.control->property("TrayIcon").value<platform::Picture>(), icon);
}

TEST_F(BriselTest, IsARaisedSquareOfFixedSize) {
  Hosted hosted;
  brisel::cBrisel& control = *hosted.control;
  ASSERT_EQ(control.logicalDpiX(), 96) << "the sizes below are for 96 dots per inch";
  EXPECT_EQ(control.size(), QSize(34, 34));
  control.resize(100, 60);
  EXPECT_EQ(control.size(), QSize(34, 34));

  const QImage face = control.grab().toImage();
  const QRgb highlight = platform::GetSysColor(platform::kColorBtnHighlight);
  const QRgb shadow = platform::GetSysColor(platform::kColor3DDkShadow);
  EXPECT_EQ(face.pixel(0, 20), highlight);
  EXPECT_EQ(face.pixel(20, 0), highlight);
  EXPECT_EQ(face.pixel(33, 20), shadow);
  EXPECT_EQ(face.pixel(20, 33), shadow);
  EXPECT_EQ(face.pixel(33, 0), shadow);
  EXPECT_EQ(face.pixel(33, 33), shadow);
  EXPECT_EQ(face.pixel(32, 32), platform::GetSysColor(platform::kColorBtnFace));
}

}  // namespace
