#include "service/mail/tcp_mail_socket.h"

namespace dravost {

namespace {

// Qt keeps no more than this unread, so a server that floods the line cannot grow the buffer; the
// rest waits in the system until the control takes what has arrived.
constexpr qint64 kReadBufferSize = 64 * 1024;

}  // namespace

void TcpMailSocket::Connect(const QString& host, quint16 port) {
  Close();
  socket_ = new QSslSocket(this);
  socket_->setReadBufferSize(kReadBufferSize);
  connect(socket_, &QSslSocket::readyRead, this,
          [this] { emit DataArrival(socket_->bytesAvailable()); });
  connect(socket_, &QSslSocket::encrypted, this, &MailSocket::Encrypted);
  // A certificate that does not verify is left unignored: the handshake fails with an error.
  connect(socket_, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    emit Error(static_cast<int>(error), socket_->errorString());
  });
  socket_->connectToHost(host, port);
}

void TcpMailSocket::SendData(const QByteArray& data) {
  if (socket_ == nullptr) {
    return;
  }
  socket_->write(data);
  socket_->flush();
}

QByteArray TcpMailSocket::GetData() {
  return socket_ == nullptr ? QByteArray() : socket_->readAll();
}

void TcpMailSocket::StartTls() {
  if (socket_ != nullptr) {
    socket_->startClientEncryption();
  }
}

void TcpMailSocket::Close() {
  if (socket_ == nullptr) {
    return;
  }
  socket_->disconnect(this);
  socket_->flush();
  socket_->abort();
  // Close may run inside one of the socket's own signals, so the socket goes later.
  socket_->deleteLater();
  socket_ = nullptr;
}

}  // namespace dravost
