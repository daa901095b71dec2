#include "service/mail/net_mail.h"

#include <limits>
#include <string_view>

#include "platform/codepage/codepage.h"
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
  in_dialogue_ = true;
  // Armed first: a connection that fails at once stops it again.
  reply_timer_.start(reply_timeout_);
  socket_->Connect(server_, MailPort());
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
    lines_.Append(bytes);
  }
}

void NetMail::HandleReply(const QByteArray& line) {
  const quint64 check = check_;
  const QString reply = FromWire(line);
  Step step;
  if (line.startsWith('+')) {
    step = Advance(line);
  } else if (line.startsWith('-')) {
    EndDialogue();
    step.error = "POP Error: " + reply;
  }
  emit Noisy(reply);
  if (check != check_) {
    return;
  }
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

void NetMail::OnReplyTimeout() {
  CloseSocket();
  emit SockError("No reply from the POP server in " +
                 QString::number(static_cast<double>(reply_timeout_.count()) / 1000.0) +
                 " seconds");
}

}  // namespace dravost
