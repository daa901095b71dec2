#include "service/mail/net_mail.h"

#include <iostream>
#include <limits>
#include <string_view>

#include "platform/codepage/codepage.h"
#include "service/mail/capability_list.h"
#include "service/mail/tcp_mail_socket.h"

namespace dravost {

namespace {

// The dialogue's texts are bytes of the system's 8-bit code page.
QString FromWire(const QByteArray& bytes) {
  return platform::FromAnsi(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QByteArray ToWire(const QString& text) {
  return QByteArray::fromStdString(platform::ToAnsi(text));
}

constexpr char kQuit[] = "QUIT\r\n";

}  // namespace

NetMail::NetMail(QObject* parent) : NetMail(std::make_unique<TcpMailSocket>(), parent) {}

NetMail::NetMail(std::unique_ptr<MailSocket> socket, QObject* parent)
    : QObject(parent), socket_(socket.release()) {
  socket_->setParent(this);
  connect(socket_, &MailSocket::DataArrival, this, &NetMail::OnDataArrival);
  connect(socket_, &MailSocket::Encrypted, this, &NetMail::OnEncrypted);
  connect(socket_, &MailSocket::Error, this, &NetMail::OnSocketError);
  reply_timer_.setSingleShot(true);
  connect(&reply_timer_, &QTimer::timeout, this, &NetMail::OnReplyTimeout);
}

quint16 NetMail::MailPort() {
  if (port_ == 0) {
    port_ = kDefaultMailPort;
  }
  return port_;
}

void NetMail::CheckNewMail() {
  ++check_;
  PopState_ = 0;
  CloseSocket();
  security_ = Security::kAwaitingGreeting;
  stls_offered_ = false;
  bytes_read_ = 0;
  in_dialogue_ = true;
  socket_->Connect(server_, MailPort());
  // Armed once the connection is under way, so that only the server's time counts: the first TLS
  // socket of a process takes a while to load its library. A connection that failed at once has
  // ended the dialogue.
  if (in_dialogue_) {
    reply_timer_.start(reply_timeout_);
  }
  emit Noisy("Connecting (" + server_ + ")");
}

void NetMail::OnDataArrival() {
  // More is taken only when the lines so far are done: a handler that lets events run may leave
  // data waiting that the socket will not announce again.
  const quint64 check = check_;
  while (check == check_ && in_dialogue_) {
    if (const std::optional<QByteArray> line = lines_.TakeLine()) {
      HandleReply(*line);
      continue;
    }
    const QByteArray bytes = socket_->GetData();
    if (bytes.isEmpty()) {
      break;
    }
    bytes_read_ += bytes.size();
    if (bytes_read_ > kMaxCheckBytes) {
      OnTooMuchRead();
      break;
    }
    // Only the handshake speaks while TLS is set up; what else comes in clear then may be an
    // attacker's and is dropped.
    if (security_ != Security::kHandshake) {
      lines_.Append(bytes);
    }
  }
}

void NetMail::OnEncrypted() {
  if (security_ != Security::kHandshake) {
    return;
  }
  security_ = Security::kReady;
  Raise(Advance({}));
}

void NetMail::HandleReply(const QByteArray& line) {
  const quint64 check = check_;
  const Step step = React(line);
  emit Noisy(FromWire(line));
  if (check == check_) {
    Raise(step);
  }
}

NetMail::Step NetMail::React(const QByteArray& line) {
  if (security_ == Security::kAwaitingCapabilities || security_ == Security::kReadingCapabilities) {
    return ReadCapabilities(line);
  }
  if (line.startsWith('-')) {
    EndDialogue();
    Step step;
    step.error = "POP Error: " + FromWire(line);
    return step;
  }
  if (!line.startsWith('+')) {
    return {};
  }
  switch (security_) {
    case Security::kAwaitingGreeting:
      Send("CAPA\r\n");
      security_ = Security::kAwaitingCapabilities;
      return {};
    case Security::kAwaitingStls:
      StartTls();
      return {};
    case Security::kReady:
      return Advance(line);
    default:
      return {};
  }
}

NetMail::Step NetMail::ReadCapabilities(const QByteArray& line) {
  if (security_ == Security::kAwaitingCapabilities) {
    // A server that knows no CAPA rejects it, and offers no STLS either.
    if (line.startsWith('-')) {
      return LogInInClear();
    }
    if (line.startsWith('+')) {
      security_ = Security::kReadingCapabilities;
    }
    return {};
  }
  if (!EndsCapabilityList(line)) {
    stls_offered_ = stls_offered_ || NamesStls(line);
    return {};
  }
  if (!stls_offered_) {
    return LogInInClear();
  }
  Send("STLS\r\n");
  security_ = Security::kAwaitingStls;
  return {};
}

void NetMail::StartTls() {
  // Lines that came after the server's consent were sent in clear, maybe by someone else.
  lines_.Clear();
  security_ = Security::kHandshake;
  reply_timer_.start(reply_timeout_);
  socket_->StartTls();
}

NetMail::Step NetMail::LogInInClear() {
  const QString where = server_ + ":" + QString::number(MailPort());
  if (clear_login_logged_for_ != where) {
    clear_login_logged_for_ = where;
    std::cerr << "mail check: the POP server " << where.toStdString()
              << " offers no STLS; the user name and password go over the network in clear\n";
  }
  security_ = Security::kReady;
  return Advance({});
}

void NetMail::Raise(const Step& step) {
  const quint64 check = check_;
  if (!step.progress.isEmpty()) {
    emit Noisy(step.progress);
    if (check != check_) {
      return;
    }
  }
  if (step.mailbox && step.mailbox->count == 0) {
    emit NoMail();
  } else if (step.mailbox) {
    emit NewMail(step.mailbox->count, step.mailbox->size);
  }
  if (!step.error.isEmpty()) {
    emit SockError(step.error);
  }
}

NetMail::Step NetMail::Advance(const QByteArray& line) {
  const qint16 state = PopState_;
  if (PopState_ < std::numeric_limits<qint16>::max()) {
    ++PopState_;
  }
  Step step;
  switch (state) {
    case 0:
      if (SendCredential("USER ", user_, "user name", step)) {
        step.progress = "Sending USER...";
      }
      break;
    case 1:
      if (SendCredential("PASS ", password_, "password", step)) {
        step.progress = "Sending PASS...";
      }
      break;
    case 2:
      Send("STAT\r\n");
      step.progress = "Checking Mail...";
      break;
    case 3:
      step.mailbox = ParseStatReply(line);
      if (step.mailbox) {
        Send(kQuit);
      } else {
        // The dialogue stops here and awaits nothing; the next check closes the connection.
        reply_timer_.stop();
      }
      break;
    case 4:
      CloseSocket();
      step.progress = "Closing Socket...";
      break;
    default:
      break;
  }
  return step;
}

bool NetMail::SendCredential(const char* command, const QString& value, const QString& what,
                             Step& step) {
  const QByteArray bytes = ToWire(value);
  // A line break would end the command early and let the rest be read as further commands.
  if (bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0')) {
    EndDialogue();
    step.error = "The " + what + " holds a line break or a zero character and was not sent";
    return false;
  }
  Send(command + bytes + "\r\n");
  return true;
}

void NetMail::Send(const QByteArray& command) {
  socket_->SendData(command);
  // A write that fails at once has ended the dialogue through OnSocketError: no reply is awaited.
  if (in_dialogue_) {
    reply_timer_.start(reply_timeout_);
  }
}

void NetMail::EndDialogue() {
  socket_->SendData(kQuit);
  CloseSocket();
}

void NetMail::CloseSocket() {
  socket_->Close();
  lines_.Clear();
  reply_timer_.stop();
  in_dialogue_ = false;
}

void NetMail::OnSocketError(int number, const QString& description) {
  CloseSocket();
  emit SockError(QString::number(number) + " : " + description);
}

void NetMail::OnTooMuchRead() {
  CloseSocket();
  emit SockError("The POP server sent more than " + QString::number(kMaxCheckBytes) +
                 " bytes in one check");
}

void NetMail::OnReplyTimeout() {
  CloseSocket();
  emit SockError("No reply from the POP server in " +
                 QString::number(static_cast<double>(reply_timeout_.count()) / 1000.0) +
                 " seconds");
}

}  // namespace dravost
