// A POP3 server of the tests on a loopback port, answering from a script.
//
// It answers each connection from the same script, so that a test can give the replies any shape,
// split them or leave them out. It can go on to flood the line, as a hostile server would.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

namespace dravost {

class ScriptedPop3Server : public QObject {
 public:
  // A reply is sent in pieces, each flushed on its own a moment after the one before, so that they
  // arrive apart; an empty piece closes the connection. An empty reply sends nothing.
  using Reply = QList<QByteArray>;

  // Sends script[0] when a client connects and script[n] when its n-th line has come; lines beyond
  // the script get no reply. Once the script is all sent, the server sends flood over and over,
  // as fast as the client takes it, until the client closes.
  explicit ScriptedPop3Server(QList<Reply> script, QByteArray flood = {});
  ~ScriptedPop3Server() override;

  quint16 Port() const { return server_.serverPort(); }

  int Connections() const { return static_cast<int>(connections_.size()); }
  // What the client sent on connection n, counted from 0.
  QByteArray Received(int connection = 0) const;
  // Whether the client has closed connection n.
  bool ClosedByClient(int connection = 0) const;

 private:
  struct Connection {
    QTcpSocket* socket = nullptr;
    QByteArray received;
    qsizetype lines = 0;
    bool closed_by_client = false;
    bool closed_by_server = false;
  };

  void OnNewConnection();
  void OnReadyRead(std::size_t index);
  void SendReply(std::size_t index, qsizetype step);
  void SendPiece(std::size_t index, Reply rest, bool last);
  void Flood(std::size_t index);

  QTcpServer server_;
  QList<Reply> script_;
  QByteArray flood_;
  std::vector<Connection> connections_;
};

}  // namespace dravost
