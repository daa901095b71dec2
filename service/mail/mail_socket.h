// The TCP connection of the mail check, as the control needs it.
//
// It connects, sends, takes everything that has arrived, turns to TLS and closes, with a notice
// when data arrives, when TLS is up or when the connection fails. The control speaks to this
// interface only; TcpMailSocket is the real one.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace dravost {

class MailSocket : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Starts connecting and returns at once; a failure comes as Error.
  virtual void Connect(const QString& host, quint16 port) = 0;

  // Queues the bytes for sending; they leave before a Close that follows.
  virtual void SendData(const QByteArray& data) = 0;

  // Everything that has arrived and not been taken yet.
  virtual QByteArray GetData() = 0;

  // Starts TLS on the connection, checking the server's certificate against the trusted
  // authorities and the host name given to Connect. Encrypted follows when that holds; a
  // certificate that does not verify comes as Error, and the connection is then ended. From here
  // on DataArrival announces only what came through TLS.
  virtual void StartTls() = 0;

  // Ends the connection, finished or not. No notice of that connection follows, so a Connect right
  // after it starts clean.
  virtual void Close() = 0;

 signals:
  void DataArrival(qint64 bytes_total);
  void Encrypted();

  // The number names the kind of failure; the description words it for people.
  void Error(int number, const QString& description);
};

}  // namespace dravost
