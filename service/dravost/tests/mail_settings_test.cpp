// The mail settings: LoadAppSettings and SaveAppSettings with the protected password, the mail
// settings form and its window, the texts its results put on the keyboard's display, and the timed
// checks.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <sstream>

#include "service/dravost/tests/service_fixture.h"
#include "service/mail/testing/pop3_test_server.h"

namespace dravost::testing {
namespace {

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
  StartCore();
  core_->Mail().MailPassword = "s3cret-p\xe4ss";
  core_->SaveAppSettings();
  const std::string stored = Get(keyboards::MailSubkey, keyboards::kPasswordValue);
  EXPECT_EQ(stored.rfind(platform::kProtectedValuePrefix, 0), 0u);
  EXPECT_EQ(StoreBytes().find("s3cret"), std::string::npos);
  core_->Mail().MailPassword.clear();
  core_->LoadAppSettings();
  EXPECT_EQ(core_->Mail().MailPassword, "s3cret-p\xe4ss");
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
    StartCore();
    EXPECT_EQ(core_->Mail().MailPassword, c.read);
    EXPECT_EQ(core_->Mail().MailSound, 1);
    EXPECT_EQ(core_->Mail().MailDelay, "2");
    EXPECT_EQ(core_->MailForm().Password(), QString::fromLatin1(c.read));
    EXPECT_TRUE(core_->MailForm().Sound());
  }
}

// The window's boxes show the form and hand their edits to it; "Set" takes them.
TEST_F(MailSettingsTest, SetTakesTheBoxesAndClosingSavesThem) {
  Set(keyboards::MailSubkey, keyboards::kDelayValue, "12345");
  Start();
  for (bool sound : {true, false}) {
    window_->findChild<QPushButton*>("Command3")->click();
    QPointer<QWidget> sample = window_->findChild<QWidget*>("frmSample");
    ASSERT_FALSE(sample.isNull());
    auto box = [&](const char* name) { return sample->findChild<QLineEdit*>(name); };
    // First the stored delay, then what "Set" stored.
    EXPECT_EQ(box("txtDelay")->text(), sound ? "12345" : "7");
    EXPECT_EQ(box("txtPassword")->displayText(), QString(box("txtPassword")->text().size(), '*'));
    box("txtUser")->setText("bob");
    box("txtPassword")->setText("pw");
    box("txtDelay")->setText("7");
    sample->findChild<QCheckBox*>("Check1")->setChecked(sound);
    EXPECT_EQ(core_->MailForm().MyBox().User(), "bob");
    EXPECT_EQ(core_->Mail().MailUser, "");
    QPointer<MailSettingsForm> form = &core_->MailForm();
    sample->findChild<QPushButton*>("cmdCheckMailbox")->click();
    EXPECT_FALSE(sample->isVisible());
    EXPECT_EQ(core_->Mail().MailSound, sound ? 1 : 0);
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kUserValue), "bob");
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kDelayValue), "7");
    EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kSoundValue), sound ? "1" : "0");
    core_->Mail().MailUser.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sample.isNull());
    EXPECT_TRUE(form.isNull()) << "unloaded";
  }
}

// Texts from the settings are shown and used whole, however long: a box's limit holds for typing
// only, and typing cannot make a longer text longer still.
TEST_F(MailSettingsTest, StoredTextsAreShownWholeAndOnlyTypingIsLimited) {
  const struct {
    std::string_view value;
    std::string text;
    const char* box;
  } cases[] = {
      {keyboards::kServerValue, std::string(40000, 's'), "txtServer"},
      {keyboards::kUserValue, std::string(33000, 'u'), "txtUser"},
      {keyboards::kPasswordValue, std::string(33000, 'p'), "txtPassword"},
      {keyboards::kDelayValue, "12345", "txtDelay"},
  };
  for (const auto& c : cases) {
    Set(keyboards::MailSubkey, c.value,
        c.value == keyboards::kPasswordValue ? *protection_.Protect(c.text) : c.text);
  }
  Start();
  EXPECT_EQ(core_->MailForm().Delay(), "12345") << "what the minute timer goes by";
  window_->findChild<QPushButton*>("Command3")->click();
  auto* sample = window_->findChild<QWidget*>("frmSample");
  ASSERT_NE(sample, nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(sample->findChild<QLineEdit*>(c.box)->text().toStdString(), c.text) << c.box;
  }
  QLineEdit* delay = sample->findChild<QLineEdit*>("txtDelay");
  QTest::keyClicks(delay, "6");
  EXPECT_EQ(delay->text(), "12345");
  QTest::keyClick(delay, Qt::Key_Backspace);
  QTest::keyClicks(delay, "6");
  EXPECT_EQ(delay->text(), "1234");
  delay->selectAll();
  QTest::keyClicks(delay, "98765");
  EXPECT_EQ(delay->text(), "987");
  EXPECT_EQ(core_->MailForm().Delay(), "987");
}

TEST_F(MailSettingsTest, ResultsGoToTheDisplayOfTheLastOpenedPort) {
  ConfigureModel(kRmx30, "COM1");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  StartCore();
  com1_.Receive(38);
  NetMail& box = core_->MailForm().MyBox();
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
  EXPECT_EQ(com1_.SentUntilNow(), "");
  QLocale::setDefault(QLocale::system());
}

TEST_F(MailSettingsTest, MinuteTickChecksOnceTheCountReachesTheDelay) {
  Set(keyboards::MailSubkey, keyboards::kServerValue, "mail.invalid");
  StartCore();
  EXPECT_TRUE(Timer("timMinutes").isActive());
  MailSettingsForm& form = core_->MailForm();
  QSignalSpy checks(&form.MyBox(), &NetMail::Noisy);
  auto ticks_until_check = [&](int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      checks.clear();
      core_->MinuteTick();
      for (const QList<QVariant>& noise : checks) {
        if (noise.at(0).toString().startsWith("Connecting")) {
          return tick;
        }
      }
    }
    return 0;
  };
  form.SetDelay("3");
  EXPECT_EQ(ticks_until_check(10), 3);
  EXPECT_EQ(ticks_until_check(10), 3);
  // A delay lowered below the count checks at the next tick.
  EXPECT_EQ(ticks_until_check(2), 0);
  form.SetDelay("1");
  EXPECT_EQ(ticks_until_check(1), 1);
  for (const char* never : {"abc", "0", "2.5", ""}) {
    form.SetDelay(never);
    EXPECT_EQ(ticks_until_check(40), 0) << never;
  }
}

// Mail set up while the service runs is checked on its schedule from "Set" on, without a restart;
// a server taken away stops the schedule.
TEST_F(MailSettingsTest, SetStartsAndStopsTheTimedChecks) {
  StartCore();
  EXPECT_FALSE(Timer("timMinutes").isActive());
  auto set = [this](const char* server) {
    MailSettingsForm& form = core_->MailForm();
    form.SetServer(server);
    form.SetDelay("1");
    form.Set();
  };
  set("127.0.0.1");
  EXPECT_TRUE(Timer("timMinutes").isActive());
  ASSERT_TRUE(core_->MailFormLoaded()) << "the schedule goes by the form";
  QSignalSpy checks(&core_->MailForm().MyBox(), &NetMail::Noisy);
  core_->MinuteTick();
  ASSERT_FALSE(checks.isEmpty()) << "a tick with the new delay of 1 checks";
  EXPECT_EQ(checks.front().at(0).toString(), "Connecting (127.0.0.1)");
  set("");
  EXPECT_FALSE(Timer("timMinutes").isActive());
}

// Each tick's check is let run to its result before the next tick: a check that a tick starts cuts
// off the one before it, however slowly the server answers.
TEST_F(MailSettingsTest, TimedChecksReachTheRealPop3Server) {
  if (!Pop3TestServer::CanRun()) {
    GTEST_SKIP() << Pop3TestServer::kNeedsRoot;
  }
  Pop3TestServer server({{"alice", "secret", {"Subject: one\r\n\r\nHello.\r\n"}}});
  ASSERT_TRUE(server.Started()) << server.ErrorText().toStdString();
  ConfigureModel(kRmx128, "COM1");
  Set(keyboards::MailSubkey, keyboards::kServerValue, server.Host().toStdString());
  Set(keyboards::MailSubkey, keyboards::kUserValue, "alice");
  Set(keyboards::MailSubkey, keyboards::kPasswordValue, *protection_.Protect("secret"));
  Set(keyboards::MailSubkey, keyboards::kDelayValue, "1");
  StartCore();
  EXPECT_TRUE(Timer("timMinutes").isActive());
  com1_.Receive(38);
  NetMail& box = core_->MailForm().MyBox();
  // The start's check went to the POP3 port 110; the first tick's check cuts it off.
  box.SetMailPort(server.Port());
  QStringList results;
  QObject::connect(&box, &NetMail::NewMail, [&](qint16 count, qint32) {
    results << QString::number(count) + " Message(s)";
  });
  QObject::connect(&box, &NetMail::NoMail, [&] { results << "no mail"; });
  QObject::connect(&box, &NetMail::SockError, [&](const QString& error) { results << error; });
  // Every check ends in a result, at the latest when the server's reply is overdue.
  const auto limit = NetMail::kDefaultReplyTimeout * 2;
  for (const QString expected : {"1 Message(s)", "2 Message(s)"}) {
    if (expected.startsWith('2')) {
      ASSERT_TRUE(server.Deliver("alice", "Subject: two\r\n\r\nAgain.\r\n"));
    }
    results.clear();
    core_->MinuteTick();
    ASSERT_TRUE(RunUntil([&] { return !results.isEmpty(); }, limit));
    EXPECT_EQ(results, QStringList{expected});
    EXPECT_NE(com1_.SentUntilNow().find(expected.toStdString()), std::string::npos);
  }
}

}  // namespace
}  // namespace dravost::testing
