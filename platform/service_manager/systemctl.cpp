#include "platform/service_manager/systemctl.h"

#include <QProcess>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// A user manager that does not answer within this time is taken as failed.
constexpr int kSystemctlTimeoutMs = 30000;

}  // namespace

std::string SystemctlFromEnvironment() {
  const char* systemctl = std::getenv("QUORVANT_SYSTEMCTL");
  return systemctl != nullptr && systemctl[0] != '\0' ? systemctl : "systemctl";
}

int SystemctlStatus(const std::string& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(QString::fromStdString(program), arguments);
  const bool finished =
      process.waitForStarted(kSystemctlTimeoutMs) && process.waitForFinished(kSystemctlTimeoutMs);
  const bool exited = finished && process.exitStatus() == QProcess::NormalExit;
  if (exited && process.exitCode() == 0) {
    return 0;
  }
  if (!finished) {
    process.kill();
    process.waitForFinished();
  }
  std::fprintf(stderr, "service: \"%s %s\" failed: %s\n", program.c_str(),
               arguments.join(' ').toLocal8Bit().constData(),
               exited ? "it reported an error" : process.errorString().toLocal8Bit().constData());
  return exited ? process.exitCode() : kSystemctlDidNotRun;
}

bool RunSystemctl(const std::string& program, const QStringList& arguments) {
  return SystemctlStatus(program, arguments) == 0;
}

}  // namespace platform
