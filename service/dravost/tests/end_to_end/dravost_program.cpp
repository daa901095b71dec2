#include "service/dravost/tests/end_to_end/dravost_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>

namespace dravost::testing {

DravostProgram::DravostProgram(const std::string& port_dir)
    : environment_(QProcessEnvironment::systemEnvironment()) {
  const QString fifo = folder_.filePath("hook");
  mkfifo(fifo.toLocal8Bit().constData(), 0600);
  environment_.insert("QUORVANT_SETTINGS", QString::fromStdString(SettingsFile()));
  environment_.insert("XDG_CONFIG_HOME", folder_.path());
  environment_.insert("QUORVANT_SYSTEMCTL", "/bin/true");
  environment_.insert("QUORVANT_DRAVOST_TEST_FIFO", fifo);
  environment_.insert("CORVANTA_PORT_DIR", port_dir.empty() ? folder_.filePath("ports")
                                                            : QString::fromStdString(port_dir));
  process_.setProcessChannelMode(QProcess::MergedChannels);
}

DravostProgram::~DravostProgram() {
  if (Running()) {
    process_.kill();
    process_.waitForFinished();
  }
  if (fifo_ >= 0) {
    close(fifo_);
  }
}

std::string DravostProgram::SettingsFile() const {
  return folder_.filePath("settings.db").toStdString();
}

bool DravostProgram::Start(const QStringList& arguments) {
  process_.setProcessEnvironment(environment_);
  process_.start(DRAVOST_PROGRAM, arguments);
  return process_.waitForStarted();
}

int DravostProgram::Run(const QStringList& arguments, std::chrono::milliseconds limit) {
  return Start(arguments) ? WaitForEnd(limit) : -1;
}

void DravostProgram::Command(const std::string& line) {
  if (fifo_ < 0) {
    // Opened for reading too, which never waits for a reader: a program that has died already
    // leaves the line unread and the test's wait for its answer fails, where a plain write-only
    // open would hang the test.
    fifo_ = open(environment_.value("QUORVANT_DRAVOST_TEST_FIFO").toLocal8Bit().constData(),
                 O_RDWR | O_CLOEXEC);
  }
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(fifo_, text.data(), text.size());
}

int DravostProgram::WaitForEnd(std::chrono::milliseconds limit) {
  if (!process_.waitForFinished(static_cast<int>(limit.count()))) {
    return -1;
  }
  Log();
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

bool DravostProgram::WaitForLog(const std::string& text, std::chrono::milliseconds limit) {
  QElapsedTimer clock;
  clock.start();
  while (Log().find(text) == std::string::npos && clock.elapsed() < limit.count()) {
    process_.waitForReadyRead(50);
  }
  return log_.find(text) != std::string::npos;
}

std::string DravostProgram::Log() {
  log_ += process_.readAll().toStdString();
  return log_;
}

}  // namespace dravost::testing
