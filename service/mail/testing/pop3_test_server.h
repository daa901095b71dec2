// A real POP3 server for tests: Debian's dovecot on a free loopback port.
//
// It starts from a configuration, user database and Maildir mailboxes in a temporary folder of its
// own, and is stopped (folder and all) when the object goes. The test process must run as root;
// dovecot's login processes then run as "dovenull", its helpers as "dovecot" and the mailbox
// processes as "nobody". A test skips itself elsewhere:
//
//   if (!Pop3TestServer::CanRun()) GTEST_SKIP() << Pop3TestServer::kNeedsRoot;
//
// Plain-text login over the unencrypted port is allowed, failed logins are answered at once, and
// dovecot's log goes to a file in the folder (Log). Given a certificate, the server also offers
// STLS with it; without one it offers no TLS at all.
//
//   Pop3TestServer server({{"alice", "secret", {message1, message2}}, {"bob", "pw", {}}});
//   ASSERT_TRUE(server.Started()) << server.ErrorText().toStdString();
//   mail.SetServer(server.Host());
//   mail.SetMailPort(server.Port());
//
// The server is stopped even when the test process dies: dovecot is told to end with its parent.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "service/mail/testing/test_authority.h"

namespace dravost {

struct Pop3TestMailbox {
  QString user;  // no ':' and no control characters, as for the password
  QString password;
  // Whole messages, stored as given. With CR LF line ends the size that STAT gives is the sum of
  // their lengths.
  QList<QByteArray> messages;
};

class Pop3TestServer {
 public:
  static constexpr char kNeedsRoot[] =
      "needs root: the POP3 test server runs its mailbox processes as \"nobody\"";

  // Whether the server can start in this process at all.
  static bool CanRun();

  explicit Pop3TestServer(const QList<Pop3TestMailbox>& mailboxes,
                          std::optional<TestCertificate> tls = std::nullopt);
  ~Pop3TestServer();

  Pop3TestServer(const Pop3TestServer&) = delete;
  Pop3TestServer& operator=(const Pop3TestServer&) = delete;

  // True once the server answers on Port(); else ErrorText() says why.
  bool Started() const { return started_; }
  QString ErrorText() const { return error_; }

  QString Host() const { return "127.0.0.1"; }
  quint16 Port() const { return port_; }

  // Puts a message into the mailbox of a user, as a mail delivery would; false for an unknown user
  // or a failed write.
  bool Deliver(const QString& user, const QByteArray& message);

  QString Log() const;

  // Stops the server; the destructor does the same.
  void Stop();

 private:
  bool Prepare(const QList<Pop3TestMailbox>& mailboxes);
  bool WriteConfiguration();
  bool Launch();
  bool WaitUntilAnswering();
  QString MaildirOf(const QString& user) const;

  QTemporaryDir folder_;
  std::optional<TestCertificate> tls_;
  QProcess dovecot_;
  QList<QString> users_;
  uid_t mail_uid_ = 0;
  gid_t mail_gid_ = 0;
  quint16 port_ = 0;
  bool started_ = false;
  QString error_;
  int deliveries_ = 0;
};

}  // namespace dravost
