// The manager's stop request as systemd sends it: SIGTERM. The handler only writes a byte into a
// pipe; the read end wakes the event loop, which raises Raised on its own thread, so that the
// service's window handles the request like any other event.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <memory>

namespace platform {

class StopSignal : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  // Gives SIGTERM back to the handler it had before Arm.
  ~StopSignal() override;

  // Turns SIGTERM into Raised from now on; false, with a log line, when the pipe cannot be made or
  // another StopSignal of the process already holds SIGTERM. Arming again changes nothing.
  bool Arm();

 signals:
  void Raised();

 private:
  void Drain();

  int pipe_[2] = {-1, -1};
  struct sigaction previous_ {};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
