#include "service/mail/tests/scripted_pop3_server.h"

#include <QTimer>
#include <algorithm>

namespace dravost {

namespace {

constexpr int kPiecePauseMs = 30;
constexpr qsizetype kFloodChunk = 64 * 1024;

}  // namespace

ScriptedPop3Server::ScriptedPop3Server(QList<Reply> script, QByteArray flood)
    : script_(std::move(script)), flood_(std::move(flood)) {
  connect(&server_, &QTcpServer::newConnection, this, &ScriptedPop3Server::OnNewConnection);
  server_.listen(QHostAddress::LocalHost, 0);
}

// The sockets go with the listening server, after the record of their connections.
ScriptedPop3Server::~ScriptedPop3Server() {
  for (const Connection& connection : connections_) {
    connection.socket->disconnect(this);
  }
}

QByteArray ScriptedPop3Server::Received(int connection) const {
  return connection < Connections() ? connections_[connection].received : QByteArray();
}

bool ScriptedPop3Server::ClosedByClient(int connection) const {
  return connection < Connections() && connections_[connection].closed_by_client;
}

void ScriptedPop3Server::OnNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    const std::size_t index = connections_.size();
    connections_.emplace_back().socket = socket;
    connect(socket, &QTcpSocket::readyRead, this, [this, index] { OnReadyRead(index); });
    connect(socket, &QTcpSocket::disconnected, this, [this, index] {
      Connection& connection = connections_[index];
      connection.closed_by_client = !connection.closed_by_server;
    });
    if (script_.isEmpty()) {
      Flood(index);
    }
    SendReply(index, 0);
  }
}

void ScriptedPop3Server::OnReadyRead(std::size_t index) {
  Connection& connection = connections_[index];
  const QByteArray bytes = connection.socket->readAll();
  connection.received += bytes;
  for (const char byte : bytes) {
    if (byte == '\n') {
      SendReply(index, ++connection.lines);
    }
  }
}

void ScriptedPop3Server::SendReply(std::size_t index, qsizetype step) {
  if (step < script_.size()) {
    SendPiece(index, script_[step], step + 1 == script_.size());
  }
}

void ScriptedPop3Server::SendPiece(std::size_t index, Reply rest, bool last) {
  Connection& connection = connections_[index];
  if (connection.socket->state() != QAbstractSocket::ConnectedState) {
    return;
  }
  if (!rest.isEmpty()) {
    const QByteArray piece = rest.takeFirst();
    if (piece.isEmpty()) {
      connection.closed_by_server = true;
      connection.socket->disconnectFromHost();
      return;
    }
    connection.socket->write(piece);
    connection.socket->flush();
  }
  if (!rest.isEmpty()) {
    QTimer::singleShot(kPiecePauseMs, this,
                       [this, index, rest, last] { SendPiece(index, rest, last); });
  } else if (last) {
    Flood(index);
  }
}

void ScriptedPop3Server::Flood(std::size_t index) {
  if (flood_.isEmpty()) {
    return;
  }
  QTcpSocket* socket = connections_[index].socket;
  const QByteArray chunk = flood_.repeated(std::max<qsizetype>(1, kFloodChunk / flood_.size()));
  auto top_up = [socket, chunk] {
    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0) {
      socket->write(chunk);
    }
  };
  connect(socket, &QTcpSocket::bytesWritten, this, top_up);
  top_up();
}

}  // namespace dravost
