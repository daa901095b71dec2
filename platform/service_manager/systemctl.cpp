#include "platform/service_manager/systemctl.h"

#include <QProcess>
#include <cstdio>

namespace platform {
namespace {

// A user manager that does not answer within this time is taken as failed.
constexpr int kSystemctlTimeoutMs = 30000;

}  // namespace

bool RunSystemctl(const std::string& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(QString::fromStdString(program), arguments);
  bool finished =
      process.waitForStarted(kSystemctlTimeoutMs) && process.waitForFinished(kSystemctlTimeoutMs);
  if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
    return true;
  }
  if (!finished) {
    process.kill();
    process.waitForFinished();
  }
  std::fprintf(stderr, "service: \"%s %s\" failed: %s\n", program.c_str(),
               arguments.join(' ').toLocal8Bit().constData(),
               finished ? "it reported an error" : process.errorString().toLocal8Bit().constData());
  return false;
}

}  // namespace platform
