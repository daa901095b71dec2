// The mail settings: LoadAppSettings and SaveAppSettings with the protected password, the mail
// settings window, the texts its results put on the keyboard's display, and the timed checks.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "service/dravost/frm_sample.h"
#include "service/dravost/tests/service_fixture.h"
#include "service/mail/testing/pop3_test_server.h"

namespace dravost::testing {
namespace {

using namespace std::chrono_literals;

class MailSettingsTest : public ServiceFixture {
 protected:
  std::string StoreBytes() {
    std::ifstream file(store_file_, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
};

TEST_F(MailSettingsTest, ThePasswordIsNeverStoredInTheClear) {
  Start();
  window_->Mail().MailPassword = "s3cret-p\xe4ss";
  window_->SaveAppSettings();
  const std::string stored = Get(keyboards::MailSubkey, keyboards::kPasswordValue);
  EXPECT_EQ(stored.rfind(platform::kProtectedValuePrefix, 0), 0u);
  EXPECT_EQ(StoreBytes().find("s3cret"), std::string::npos);
  window_->Mail().MailPassword.clear();
  window_->LoadAppSettings();
  EXPECT_EQ(window_->Mail().MailPassword, "s3cret-p\xe4ss");
}

TEST_F(MailSettingsTest, ClearAndDamagedPasswordsAndTheOtherSettingsAreRead) {
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {"old clear password", "old clear password"},
      {std::string(platform::kProtectedValuePrefix) + "garbage", ""},
  };
  for (const auto& c : cases) {
    Set(keyboards::MailSubkey, keyboards::kPasswordValue, c.stored);
    Set(keyboards::MailSubkey, keyboards::kSoundValue, "1");
    Set(keyboards::MailSubkey, keyboards::kServerValue, "");
    Start();
    EXPECT_EQ(window_->Mail().MailPassword, c.read);
    EXPECT_EQ(window_->Mail().MailSound, 1);
    EXPECT_EQ(window_->Mail().MailDelay, "2");
    EXPECT_EQ(window_->Sample().txtPassword->text(), QString::fromLatin1(c.read));
    EXPECT_TRUE(window_->Sample().Check1->isChecked());
  }
}

TEST_F(MailSettingsTest, SetTakesTheBoxesAndClosingSavesThem) {
  Start();
  for (bool sound : {true, false}) {
    frmSample& sample = window_->Sample();
    EXPECT_EQ(sample.txtPassword->displayText(), QString(sample.txtPassword->text().size(), '*'));
    sample.txtUser->setText("bob");
    sample.txtPassword->setText("pw");
    sample.txtDelay->setText("7");
    sample.Check1->setChecked(sound);
    EXPECT_EQ(sample.MyBox->User(), "bob");
    EXPECT_EQ(window_->Mail().MailUser, "");
    sample.cmdCheckMailbox->click();
    EXPECT_FALSE(window_->SampleLoaded());
    EXPECT_EQ(window_->Mail().MailSound, sound ? 1 : 0);
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kUserValue), "bob");
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kDelayValue), "7");
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kSoundValue), sound ? "1" : "0");
    window_->Mail().MailUser.clear();
  }
}

TEST_F(MailSettingsTest, ResultsGoToTheDisplayOfTheLastOpenedPort) {
  ConfigureModel(kRmx30, "COM1");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Start();
  com1_.Receive(38);
  NetMail& box = *window_->Sample().MyBox;
  emit box.NewMail(3, 4711);
  EXPECT_EQ(com1_.Receive(38), Lines("3 Message(s)", "Size=4,711"));
  emit box.NewMail(1, 0);
  EXPECT_EQ(com1_.Receive(38), Lines("1 Message(s)", "Size="));
  emit box.NoMail();
  EXPECT_EQ(com1_.Receive(38), Lines("Email checked", "No New Mail"));
  emit box.SockError("short");
  EXPECT_EQ(com1_.Receive(38), Lines("Error:", "           short"));
  emit box.SockError("POP Error: -ERR invalid password");
  EXPECT_EQ(com1_.Receive(38), Lines("Error:", "POP Error: -ERR invalid password"));
  emit box.Noisy("Connecting (x)");
  EXPECT_EQ(com1_.ReceiveAll(100ms), "");
  QLocale::setDefault(QLocale::system());
}

TEST_F(MailSettingsTest, MinuteTickChecksOnceTheCountReachesTheDelay) {
  Set(keyboards::MailSubkey, keyboards::kServerValue, "mail.invalid");
  Start();
  EXPECT_TRUE(window_->findChild<QTimer*>("timMinutes")->isActive());
  QSignalSpy checks(window_->Sample().MyBox, &NetMail::Noisy);
  auto ticks_until_check = [&](int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      checks.clear();
      window_->MinuteTick();
      for (const QList<QVariant>& noise : checks) {
        if (noise.at(0).toString().startsWith("Connecting")) {
          return tick;
        }
      }
    }
    return 0;
  };
  window_->Sample().txtDelay->setText("3");
  EXPECT_EQ(ticks_until_check(10), 3);
  EXPECT_EQ(ticks_until_check(10), 3);
  // A delay lowered below the count checks at the next tick.
  EXPECT_EQ(ticks_until_check(2), 0);
  window_->Sample().txtDelay->setText("1");
  EXPECT_EQ(ticks_until_check(1), 1);
  for (const char* never : {"abc", "0", "2.5", ""}) {
    window_->Sample().txtDelay->setText(never);
    EXPECT_EQ(ticks_until_check(40), 0) << never;
  }
}

TEST_F(MailSettingsTest, TimedChecksReachTheRealPop3Server) {
  Pop3TestServer server({{"alice", "secret", {"Subject: one\r\n\r\nHello.\r\n"}}});
  ASSERT_TRUE(server.Started()) << server.ErrorText().toStdString();
  ConfigureModel(kRmx128, "COM1");
  Set(keyboards::MailSubkey, keyboards::kServerValue, server.Host().toStdString());
  Set(keyboards::MailSubkey, keyboards::kUserValue, "alice");
  Set(keyboards::MailSubkey, keyboards::kPasswordValue, *protection_.Protect("secret"));
  Set(keyboards::MailSubkey, keyboards::kDelayValue, "1");
  Start();
  com1_.Receive(38);
  window_->Sample().MyBox->SetMailPort(server.Port());
  window_->findChild<QTimer*>("timMinutes")->setInterval(200);
  std::string shown;
  EXPECT_TRUE(RunUntil([&] {
    shown += com1_.ReceiveAll(10ms);
    return shown.find("1 Message(s)") != std::string::npos;
  })) << shown;
  ASSERT_TRUE(server.Deliver("alice", "Subject: two\r\n\r\nAgain.\r\n"));
  EXPECT_TRUE(RunUntil([&] {
    shown += com1_.ReceiveAll(10ms);
    return shown.find("2 Message(s)") != std::string::npos;
  })) << shown;
}

}  // namespace
}  // namespace dravost::testing
