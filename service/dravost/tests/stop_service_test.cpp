// The window's life: it refuses to close until "Stop Service" or the manager's stop request has
// stopped everything; showing it again does not hide it again.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "brisel/c_brisel.h"
#include "keyboards/key_names/virtual_keys.h"
#include "service/dravost/tests/service_fixture.h"

namespace dravost::testing {
namespace {

class StopServiceTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ConfigureModel(kRmx98, "COM1");
    Set(keyboards::MailSubkey, keyboards::kUserValue, "alice");
    ASSERT_EQ(Start(), std::nullopt);
    ASSERT_TRUE(ports_.PortOpen(1));
    window_->findChild<QPushButton*>("Command3")->click();
    mail_window_ = window_->findChild<QWidget*>("frmSample");
    ASSERT_FALSE(mail_window_.isNull());
    mail_window_->findChild<QLineEdit*>("txtUser")->setText("edited, not set");
  }

  void ExpectStopped() {
    EXPECT_TRUE(stopped_);
    EXPECT_TRUE(unloaded_);
    EXPECT_TRUE(window_->UnloadAllowed());
    EXPECT_FALSE(Timer1().IsActive());
    EXPECT_FALSE(Timer("timMinutes").isActive());
    EXPECT_FALSE(core_->MailFormLoaded());
    EXPECT_TRUE(mail_window_.isNull() || !mail_window_->isVisible());
    // The port was given back: it opens again.
    EXPECT_EQ(corvanta_.OpenPort(1, 9600, 'n', 8, 1), 1);
    corvanta_.ClosePort(1);
    // The mail settings were saved as they stood, without the unconfirmed edit.
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kUserValue), "alice");
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kDelayValue), "2");
  }

  QPointer<QWidget> mail_window_;
};

TEST_F(StopServiceTest, TheWindowRefusesToClose) {
  window_->ShowNormal();
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(unloaded_);
  EXPECT_TRUE(Timer1().IsActive());
}

TEST_F(StopServiceTest, TheTrayIconShowsTheWindowAndItStaysShown) {
  auto* tray = window_->findChild<brisel::cBrisel*>("brisel");
  EXPECT_EQ(tray->TrayTip(), "Keyboard Service Version 1.02");
  EXPECT_TRUE(tray->InTray());
  emit tray->MouseDblClick(1, 0);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->isMinimized());
  window_->activateWindow();
  window_->Activate();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window_->isVisible());
  window_->findChild<QPushButton*>("Command4")->click();
  EXPECT_FALSE(window_->isVisible());
}

// The polling loop in the core shows and hides the window at every second Insert press.
TEST_F(StopServiceTest, TheInsertKeyShowsAndHidesTheWindow) {
  for (bool shown : {true, false}) {
    keys_.SetKeyState(keyboards::kVkInsert, platform::kKeyStateToggled);
    ASSERT_TRUE(RunUntil([this] { return core_->Polling().InsertState() == kInsertOn; }));
    keys_.SetKeyState(keyboards::kVkInsert, 0);
    EXPECT_TRUE(RunUntil([&] { return window_->isVisible() == shown; })) << shown;
  }
}

TEST_F(StopServiceTest, StopServiceAnsweredNoChangesNothing) {
  boxes_.ScriptAnswer(platform::MessageBoxAnswer::kNo);
  window_->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(boxes_.Shown().back(), "Stop Service?");
  EXPECT_FALSE(unloaded_);
  EXPECT_TRUE(Timer1().IsActive());
  EXPECT_EQ(control_.Calls(), std::vector<std::string>{"start"});
  EXPECT_EQ(corvanta_.Sbuff(1), 0);
  com1_.Send(
      "\x02"
      "1");
  EXPECT_EQ(corvanta_.Sbuff(1), 2) << "the port is still the service's";
}

TEST_F(StopServiceTest, StopServiceAnsweredYesStopsEverything) {
  boxes_.ScriptAnswer(platform::MessageBoxAnswer::kYes);
  window_->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(control_.Calls(), (std::vector<std::string>{"start", "stop"}));
  ExpectStopped();
}

TEST_F(StopServiceTest, TheManagersStopRequestStopsEverything) {
  control_.RaiseStop();
  EXPECT_EQ(control_.Calls(), std::vector<std::string>{"start"});
  EXPECT_TRUE(boxes_.Shown().empty());
  ExpectStopped();
}

TEST_F(StopServiceTest, DoubleClickOnTheWindowUninstallsAndRunsOn) {
  QTest::mouseDClick(window_.get(), Qt::LeftButton);
  EXPECT_EQ(boxes_.Shown(), std::vector<std::string>{"UNINSTALLED"});
  EXPECT_EQ(control_.Calls(), (std::vector<std::string>{"start", "uninstall"}));
  EXPECT_FALSE(unloaded_);
}

class StopAtTheLoadStepTest : public ServiceFixture {};

// The manager's stop request while a box of the load step waits for the user: the box is answered
// by its default, no further port is opened, and the program ends instead of running on.
TEST_F(StopAtTheLoadStepTest, AStopWhileABoxIsOpenEndsTheProgram) {
  ConfigureModel(kRmx128, "COM9");
  ConfigureModel(kRmx98, "COM1");
  boxes_.WhileNextIsOpen([this] { control_.RaiseStop(); });
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(boxes_.Shown(), std::vector<std::string>{"Error Open COM9"});
  EXPECT_EQ(com1_.SentUntilNow(), "") << "the keyboard on COM1 was not greeted";
  EXPECT_TRUE(stopped_);
  EXPECT_TRUE(unloaded_);
  EXPECT_FALSE(Timer1().IsActive());
  EXPECT_FALSE(Timer("timMinutes").isActive());
  EXPECT_EQ(corvanta_.OpenPort(1, 9600, 'n', 8, 1), 1) << "the port is free";
  corvanta_.ClosePort(1);
}

}  // namespace
}  // namespace dravost::testing
