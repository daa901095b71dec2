// NetMail against a real POP3 server (dovecot, started for each test).
#include <gtest/gtest.h>

#include "service/mail/net_mail.h"
#include "service/mail/testing/pop3_test_server.h"
#include "service/mail/tests/mail_events.h"

namespace dravost {
namespace {

QByteArray Message(int number) {
  return "From: sender@example.org\r\nTo: alice@example.org\r\nSubject: message " +
         QByteArray::number(number) + "\r\n\r\nBody of message " + QByteArray::number(number) +
         ".\r\n";
}

class NetMailDovecotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Pop3TestServer::CanRun()) {
      GTEST_SKIP() << Pop3TestServer::kNeedsRoot;
    }
    ASSERT_TRUE(server_.Started()) << server_.ErrorText().toStdString();
    mail_.SetServer(server_.Host());
    mail_.SetMailPort(server_.Port());
  }

  std::string Check(const QString& user, const QString& password) {
    mail_.SetUser(user);
    mail_.SetPassword(password);
    mail_.CheckNewMail();
    EXPECT_TRUE(events_.WaitForResult()) << server_.Log().toStdString();
    return events_.Result();
  }

  Pop3TestServer server_{
      {{"alice", "secret", {Message(1), Message(2), Message(3)}}, {"bob", "hunter2", {}}}};
  NetMail mail_;
  MailEvents events_{mail_};
};

TEST_F(NetMailDovecotTest, AMailboxWithMessagesIsNewMail) {
  const qint32 size = Message(1).size() + Message(2).size() + Message(3).size();
  EXPECT_EQ(Check("alice", "secret"), "NewMail: 3 " + std::to_string(size));
  // The dialogue ends with the server's goodbye and the socket closed.
  EXPECT_TRUE(WaitUntil([&] { return events_.All().back() == "Noisy: Closing Socket..."; }));
}

TEST_F(NetMailDovecotTest, AnEmptyMailboxIsNoMail) {
  EXPECT_EQ(Check("bob", "hunter2"), "NoMail");
}

TEST_F(NetMailDovecotTest, AWrongPasswordIsTheServersRejection) {
  EXPECT_EQ(Check("alice", "wrong"),
            "SockError: POP Error: -ERR [AUTH] Authentication failed.\r\n");
}

TEST_F(NetMailDovecotTest, MailDeliveredLaterIsSeenByTheNextCheck) {
  ASSERT_EQ(Check("bob", "hunter2"), "NoMail");
  ASSERT_TRUE(server_.Deliver("bob", Message(4)));
  MailEvents next(mail_);
  mail_.CheckNewMail();
  ASSERT_TRUE(next.WaitForResult());
  EXPECT_EQ(next.Result(), "NewMail: 1 " + std::to_string(Message(4).size()));
}

}  // namespace
}  // namespace dravost
