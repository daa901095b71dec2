// NetMail: checks a POP3 mailbox once per call.
//
// It asks the server for its capabilities and, when STLS is among them, turns the connection to
// TLS before the login, so that the password never crosses the network in clear where the server
// can help it. A server without STLS gets the login in clear, as POP3 on port 110 always had it,
// and the log says so once for each server. The check then logs in with USER and PASS, asks for
// the mailbox status with STAT and says QUIT. It reports the result as an event: NewMail with the
// number of messages and the mailbox size, NoMail, or SockError. Noisy carries the progress texts
// and every reply line of the server.
//
// Replies are taken line by line, whatever way they are split over arrivals. A dialogue ends with
// SockError when it waits longer than ReplyTimeout for the server, when the check has read more
// than kMaxCheckBytes, or when a certificate does not verify. It ends so too at a rejection (a "-"
// reply), after which the control says QUIT and closes, and at a user name or password that would
// break the dialogue's lines, which is then not sent. Everything runs on the thread that owns the
// control.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "service/mail/mail_socket.h"
#include "service/mail/reply_lines.h"
#include "service/mail/stat_reply.h"

namespace dravost {

class NetMail : public QObject {
  Q_OBJECT

 public:
  static constexpr quint16 kDefaultMailPort = 110;
  static constexpr std::chrono::milliseconds kDefaultReplyTimeout = std::chrono::seconds(30);
  // Far beyond what a mailbox check reads from a real server, a few hundred bytes; a server that
  // sends more is flooding the line.
  static constexpr qint64 kMaxCheckBytes = 1024 * 1024;

  // Checks over TCP.
  explicit NetMail(QObject* parent = nullptr);
  // Checks over the given connection, which the control then owns.
  explicit NetMail(std::unique_ptr<MailSocket> socket, QObject* parent = nullptr);

  // Starts one check and returns at once; a check still running is cut off first. The result comes
  // as events.
  void CheckNewMail();

  QString Server() const { return server_; }
  void SetServer(const QString& vData) { server_ = vData; }

  // 0 stands for the POP3 port 110, which is then stored.
  quint16 MailPort();
  void SetMailPort(quint16 vData) { port_ = vData; }

  QString Password() const { return password_; }
  void SetPassword(const QString& vData) { password_ = vData; }

  QString User() const { return user_; }
  void SetUser(const QString& vData) { user_ = vData; }

  std::chrono::milliseconds ReplyTimeout() const { return reply_timeout_; }
  void SetReplyTimeout(std::chrono::milliseconds timeout) { reply_timeout_ = timeout; }

 signals:
  void NewMail(qint16 NumMsgs, qint32 MSize);
  void NoMail();
  void Noisy(const QString& POPresponse);
  void SockError(const QString& ErrorStats);

 private:
  // What one reply makes the dialogue do, worked out and sent before any event is raised.
  struct Step {
    QString progress;
    std::optional<StatCounts> mailbox;
    QString error;
  };

  // How far the connection is made ready for the login.
  enum class Security {
    kAwaitingGreeting,
    kAwaitingCapabilities,  // CAPA sent
    kReadingCapabilities,
    kAwaitingStls,  // STLS sent
    kHandshake,
    kReady,  // encrypted, or in clear where the server offers no STLS
  };

  void OnDataArrival();
  void OnEncrypted();
  void OnSocketError(int number, const QString& description);
  void OnReplyTimeout();
  void OnTooMuchRead();

  void HandleReply(const QByteArray& line);
  Step React(const QByteArray& line);
  Step ReadCapabilities(const QByteArray& line);
  void StartTls();
  Step LogInInClear();
  // Raises the events of a step whose reply, if any, has been shown.
  void Raise(const Step& step);
  Step Advance(const QByteArray& line);
  bool SendCredential(const char* command, const QString& value, const QString& what, Step& step);
  void Send(const QByteArray& command);
  // Says QUIT and closes: nothing more is awaited.
  void EndDialogue();
  void CloseSocket();

  MailSocket* socket_;
  QTimer reply_timer_;
  ReplyLines lines_;
  QString server_;
  QString user_;
  QString password_;
  quint16 port_ = 0;
  std::chrono::milliseconds reply_timeout_ = kDefaultReplyTimeout;
  qint16 PopState_ = 0;
  Security security_ = Security::kAwaitingGreeting;
  bool stls_offered_ = false;
  qint64 bytes_read_ = 0;
  // The server and port whose login in clear the log has told.
  QString clear_login_logged_for_;
  // Counts the checks, so that events of a check that an event handler replaced are not raised.
  quint64 check_ = 0;
  // A dialogue is under way: replies are awaited or may still come.
  bool in_dialogue_ = false;
};

}  // namespace dravost
