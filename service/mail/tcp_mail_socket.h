// MailSocket over Qt's QSslSocket: plain TCP until StartTls, which checks the server against the
// authorities of Qt's default configuration (the system's, and those added at start). Each
// Connect uses a fresh socket, so that closing from inside a notice and connecting again at once is
// safe. Error numbers are QAbstractSocket::SocketError values with Qt's descriptions.
#pragma once

#include <QSslSocket>

#include "service/mail/mail_socket.h"

namespace dravost {

class TcpMailSocket : public MailSocket {
  Q_OBJECT

 public:
  using MailSocket::MailSocket;

  void Connect(const QString& host, quint16 port) override;
  void SendData(const QByteArray& data) override;
  QByteArray GetData() override;
  void StartTls() override;
  void Close() override;

 private:
  // A child, so that one whose deletion is still pending goes with this object.
  QSslSocket* socket_ = nullptr;
};

}  // namespace dravost
