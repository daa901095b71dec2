// NetMail against a real POP3 server (dovecot, started for each test): without TLS, and with STLS
// and a certificate of a test authority that the check trusts through SSL_CERT_FILE.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QtGlobal>
#include <memory>

#include "service/mail/net_mail.h"
#include "service/mail/ssl_cert_file.h"
#include "service/mail/testing/pop3_test_server.h"
#include "service/mail/testing/test_authority.h"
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
  // A server without TLS gets the login in clear, as it always did.
  EXPECT_TRUE(WaitUntil([&] { return server_.Log().contains("Login: user=<alice>"); }));
  EXPECT_FALSE(server_.Log().contains("TLS")) << server_.Log().toStdString();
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

// The authorities of the TLS tests: the system's and a test authority that the check is told of
// through SSL_CERT_FILE, as a shop tells it of its own; and one that it is not told of.
class NetMailTlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    trusted_ = std::make_unique<TestAuthority>("Quorvant trusted test authority");
    unknown_ = std::make_unique<TestAuthority>("Quorvant unknown test authority");
    if (trusted_->Made()) {
      qputenv("SSL_CERT_FILE", trusted_->CertificateFile().toLocal8Bit());
      AddAuthoritiesOfSslCertFile();
    }
  }

  static void TearDownTestSuite() {
    trusted_.reset();
    unknown_.reset();
  }

  void SetUp() override {
    if (!Pop3TestServer::CanRun()) {
      GTEST_SKIP() << Pop3TestServer::kNeedsRoot;
    }
    ASSERT_TRUE(trusted_->Made()) << trusted_->ErrorText().toStdString();
    ASSERT_TRUE(unknown_->Made()) << unknown_->ErrorText().toStdString();
  }

  // A TLS server with the certificate, and a check of alice's mailbox on it as host, whose events
  // go to events.
  std::string CheckOver(MailEvents& events, const std::optional<TestCertificate>& certificate,
                        const QString& host) {
    EXPECT_TRUE(certificate);
    server_ = std::make_unique<Pop3TestServer>(
        QList<Pop3TestMailbox>{{"alice", "secret", {Message(1)}}}, certificate);
    EXPECT_TRUE(server_->Started()) << server_->ErrorText().toStdString();
    mail_.SetServer(host);
    mail_.SetMailPort(server_->Port());
    mail_.SetUser("alice");
    mail_.SetPassword("secret");
    mail_.CheckNewMail();
    EXPECT_TRUE(events.WaitForResult()) << server_->Log().toStdString();
    return events.Result();
  }

  static std::unique_ptr<TestAuthority> trusted_;
  static std::unique_ptr<TestAuthority> unknown_;
  std::unique_ptr<Pop3TestServer> server_;
  NetMail mail_;
};

std::unique_ptr<TestAuthority> NetMailTlsTest::trusted_;
std::unique_ptr<TestAuthority> NetMailTlsTest::unknown_;

TEST_F(NetMailTlsTest, TheLoginGoesThroughTlsWhereTheServerOffersIt) {
  // The certificate names the server by address and by name; the check is made by each.
  for (const QString host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host.toStdString());
    MailEvents events(mail_);
    EXPECT_EQ(CheckOver(events, trusted_->Issue({"DNS:localhost", "IP:127.0.0.1"}), host),
              "NewMail: 1 " + std::to_string(Message(1).size()));
    EXPECT_THAT(events.All(), testing::Contains("Noisy: STLS\r\n"));
    const QRegularExpression login("Login: user=<alice>.*, TLS,");
    EXPECT_TRUE(WaitUntil([&] { return server_->Log().contains(login); }))
        << server_->Log().toStdString();
  }
}

TEST_F(NetMailTlsTest, ACertificateThatDoesNotVerifyEndsTheCheckBeforeTheLogin) {
  const struct {
    const char* name;
    std::optional<TestCertificate> certificate;
  } cases[] = {
      {.name = "another server's certificate",
       .certificate = trusted_->Issue({"DNS:mail.example.org"})},
      {.name = "a certificate of an unknown authority",
       .certificate = unknown_->Issue({"DNS:localhost", "IP:127.0.0.1"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MailEvents events(mail_);
    const std::string result = CheckOver(events, c.certificate, "127.0.0.1");
    // QAbstractSocket::SslHandshakeFailedError, with Qt's description.
    EXPECT_THAT(result, testing::StartsWith("SockError: 13 : ")) << result;
    EXPECT_THAT(events.All(), testing::Not(testing::Contains("Noisy: Sending USER...")));
    // dovecot's line for the check's connection: it ended once TLS was up, with no login tried.
    const QRegularExpression no_login("Disconnected: .*no auth attempts.*, TLS,");
    EXPECT_TRUE(WaitUntil([&] { return server_->Log().contains(no_login); }))
        << server_->Log().toStdString();
  }
}

}  // namespace
}  // namespace dravost
