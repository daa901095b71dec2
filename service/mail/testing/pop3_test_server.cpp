#include "service/mail/testing/pop3_test_server.h"

#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>

namespace dravost {

namespace {

constexpr char kDovecot[] = "/usr/sbin/dovecot";
constexpr char kGreeting[] = "pop3 test server ready";
constexpr int kLaunchAttempts = 5;
constexpr int kStartSeconds = 15;

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool SafeForUserDatabase(const QString& text) {
  for (const QChar character : text) {
    if (character == ':' || character.unicode() < 0x20 || character.unicode() == 0x7f) {
      return false;
    }
  }
  return true;
}

// A port that nothing listens on just now. Another process may take it before dovecot does; the
// launch then fails and is tried again with a new one.
quint16 FreeLoopbackPort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

}  // namespace

bool Pop3TestServer::CanRun() {
  return geteuid() == 0;
}

Pop3TestServer::Pop3TestServer(const QList<Pop3TestMailbox>& mailboxes,
                               std::optional<TestCertificate> tls)
    : folder_(QDir::tempPath() + "/pop3-XXXXXX"), tls_(std::move(tls)) {
  started_ = Prepare(mailboxes) && Launch();
}

Pop3TestServer::~Pop3TestServer() {
  Stop();
}

bool Pop3TestServer::Prepare(const QList<Pop3TestMailbox>& mailboxes) {
  if (!folder_.isValid()) {
    error_ = "cannot create a temporary folder: " + folder_.errorString();
    return false;
  }
  if (!CanRun()) {
    error_ = kNeedsRoot;
    return false;
  }
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) {
    error_ = "there is no user \"nobody\" for the mailboxes";
    return false;
  }
  mail_uid_ = nobody->pw_uid;
  mail_gid_ = nobody->pw_gid;
  // The mailbox processes, running as nobody, must reach their folders below this one.
  QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                            QFileDevice::ExeOther);
  QByteArray user_database;
  for (const Pop3TestMailbox& mailbox : mailboxes) {
    if (mailbox.user.isEmpty() || !SafeForUserDatabase(mailbox.user) ||
        !SafeForUserDatabase(mailbox.password)) {
      error_ = "a user name or password that dovecot's user database cannot hold: " + mailbox.user;
      return false;
    }
    const QString home = folder_.filePath("mail/" + QString::number(users_.size()));
    users_.append(mailbox.user);
    for (const char* part : {"", "/Maildir", "/Maildir/cur", "/Maildir/new", "/Maildir/tmp"}) {
      const QString path = home + part;
      if (!QDir().mkpath(path) ||
          chown(QFile::encodeName(path).constData(), mail_uid_, mail_gid_) != 0) {
        error_ = "cannot create the mailbox folder " + path;
        return false;
      }
    }
    user_database += mailbox.user.toUtf8() + ":{PLAIN}" + mailbox.password.toUtf8() + ":" +
                     QByteArray::number(mail_uid_) + ":" + QByteArray::number(mail_gid_) +
                     "::" + QFile::encodeName(home) + "::\n";
    for (const QByteArray& message : mailbox.messages) {
      if (!Deliver(mailbox.user, message)) {
        error_ = "cannot store a message for " + mailbox.user;
        return false;
      }
    }
  }
  if (!WriteFile(folder_.filePath("users"), user_database)) {
    error_ = "cannot write the user database";
    return false;
  }
  return true;
}

bool Pop3TestServer::WriteConfiguration() {
  const QByteArray folder = QFile::encodeName(folder_.path());
  // dovecot reads the files that "<" names.
  const QByteArray ssl = tls_ ? "ssl = yes\nssl_cert = <" +
                                    QFile::encodeName(tls_->certificate_file) + "\nssl_key = <" +
                                    QFile::encodeName(tls_->key_file) + "\n"
                              : QByteArray("ssl = no\n");
  QDir().mkpath(folder_.filePath("base"));
  QDir().mkpath(folder_.filePath("state"));
  const QByteArray configuration =
      "base_dir = " + folder + "/base\n" + "state_dir = " + folder + "/state\n" +
      "instance_name = " + QFile::encodeName(QDir(folder_.path()).dirName()) + "\n" +
      "log_path = " + folder +
      "/dovecot.log\n"
      "protocols = pop3\n"
      "listen = 127.0.0.1\n" +
      ssl +
      "disable_plaintext_auth = no\n"
      "auth_mechanisms = plain\n"
      "auth_failure_delay = 0\n"
      "login_greeting = " +
      kGreeting +
      "\n"
      "mail_location = maildir:~/Maildir\n"
      "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " +
      folder +
      "/users\n}\n"
      "userdb {\n  driver = passwd-file\n  args = " +
      folder +
      "/users\n}\n"
      "service pop3-login {\n"
      "  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " +
      QByteArray::number(port_) +
      "\n  }\n"
      "  inet_listener pop3s {\n    port = 0\n  }\n"
      "}\n";
  return WriteFile(folder_.filePath("dovecot.conf"), configuration);
}

bool Pop3TestServer::Launch() {
  dovecot_.setProgram(kDovecot);
  dovecot_.setArguments({"-F", "-c", folder_.filePath("dovecot.conf")});
  // dovecot says little on its own output once it runs: its log goes to a file.
  dovecot_.setProcessChannelMode(QProcess::MergedChannels);
  dovecot_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  for (int attempt = 0; attempt < kLaunchAttempts; ++attempt) {
    port_ = FreeLoopbackPort();
    if (port_ == 0 || !WriteConfiguration()) {
      error_ = "cannot find a free loopback port or write dovecot's configuration";
      return false;
    }
    QFile::remove(folder_.filePath("dovecot.log"));
    dovecot_.start();
    if (!dovecot_.waitForStarted()) {
      error_ = QString(kDovecot) + " does not start: " + dovecot_.errorString();
      return false;
    }
    if (WaitUntilAnswering()) {
      return true;
    }
    Stop();
    const QString output = QString::fromUtf8(dovecot_.readAll()) + Log();
    if (!output.contains("Address already in use") || attempt + 1 == kLaunchAttempts) {
      error_ = "dovecot does not answer on port " + QString::number(port_) + ":\n" + output;
      return false;
    }
  }
  return false;
}

bool Pop3TestServer::WaitUntilAnswering() {
  const QDeadlineTimer deadline{std::chrono::seconds(kStartSeconds)};
  while (!deadline.hasExpired() && dovecot_.state() == QProcess::Running) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port_);
    if (probe.waitForConnected(500) && probe.waitForReadyRead(2000) &&
        probe.readLine().contains(kGreeting)) {
      return true;
    }
    dovecot_.waitForFinished(100);
  }
  return false;
}

QString Pop3TestServer::MaildirOf(const QString& user) const {
  const qsizetype index = users_.indexOf(user);
  return index < 0 ? QString() : folder_.filePath("mail/" + QString::number(index) + "/Maildir");
}

bool Pop3TestServer::Deliver(const QString& user, const QByteArray& message) {
  const QString maildir = MaildirOf(user);
  if (maildir.isEmpty()) {
    return false;
  }
  // Written under tmp/ and moved into new/, so the server never sees half a message.
  const QString name = QString("%1.P%2Q%3.pop3test")
                           .arg(QDateTime::currentSecsSinceEpoch())
                           .arg(getpid())
                           .arg(++deliveries_);
  const QString draft = maildir + "/tmp/" + name;
  return WriteFile(draft, message) &&
         chown(QFile::encodeName(draft).constData(), mail_uid_, mail_gid_) == 0 &&
         QFile::rename(draft, maildir + "/new/" + name);
}

QString Pop3TestServer::Log() const {
  QFile log(folder_.filePath("dovecot.log"));
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void Pop3TestServer::Stop() {
  if (dovecot_.state() == QProcess::NotRunning) {
    return;
  }
  dovecot_.terminate();
  if (!dovecot_.waitForFinished(10000)) {
    dovecot_.kill();
    dovecot_.waitForFinished();
  }
}

}  // namespace dravost
