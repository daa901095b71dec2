#include "platform/service_manager/systemd_service_control.h"

#include <systemd/sd-daemon.h>

#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/service_manager/service_manager_client.h"
#include "platform/service_manager/systemctl.h"
#include "platform/service_manager/unit_file.h"

namespace platform {
namespace {

bool WriteUnitFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  QSaveFile file(QString::fromStdString(path.string()));
  bool written = file.open(QIODevice::WriteOnly) &&
                 file.write(text.data(), static_cast<qint64>(text.size())) ==
                     static_cast<qint64>(text.size()) &&
                 file.commit();
  if (!written) {
    std::fprintf(stderr, "service: cannot write %s: %s\n", path.c_str(),
                 file.errorString().toLocal8Bit().constData());
  }
  return written;
}

// A path in a log line, its control characters shown as '?' so that it stays one line.
std::string LoggedPath(const std::filesystem::path& path) {
  std::string text = path.native();
  std::replace_if(
      text.begin(), text.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  return text;
}

}  // namespace

SystemdPaths SystemdPaths::FromEnvironment() {
  std::error_code error;
  return {SystemctlFromEnvironment(), UserUnitFolder(),
          std::filesystem::read_symlink("/proc/self/exe", error)};
}

SystemdServiceControl::SystemdServiceControl(SystemdPaths paths, std::filesystem::path store_file,
                                             std::string service_key, QObject* parent)
    : ServiceControl(std::move(store_file), std::move(service_key), parent),
      paths_(std::move(paths)) {
  connect(&stop_signal_, &StopSignal::Raised, this, &ServiceControl::StopRequested);
}

bool SystemdServiceControl::Systemctl(const QStringList& arguments) const {
  return RunSystemctl(paths_.systemctl, QStringList{"--user"} + arguments);
}

bool SystemdServiceControl::Install() {
  std::optional<std::string> unit = UnitName(ServiceName());
  if (!unit) {
    std::fprintf(stderr, "service: cannot install \"%s\": not a fit service name\n",
                 ServiceName().c_str());
    return false;
  }
  std::optional<std::string> text = UnitFileText(DisplayName(), paths_.program);
  if (!text) {
    std::fprintf(stderr,
                 "service: cannot install %s: systemd runs no program whose path is relative or "
                 "holds a quote, an apostrophe, a backslash, a control character or bytes that "
                 "are not UTF-8; move the program to a plain path\n",
                 LoggedPath(paths_.program).c_str());
    return false;
  }
  std::filesystem::path path = paths_.unit_folder / *unit;
  std::error_code error;
  bool renewing = std::filesystem::exists(path, error);
  if (!WriteUnitFile(path, *text)) {
    return false;
  }
  if (Systemctl({"enable", QString::fromStdString(*unit)})) {
    return true;
  }
  if (!renewing) {
    std::filesystem::remove(path, error);
  }
  return false;
}

bool SystemdServiceControl::Uninstall() {
  std::optional<std::string> unit = UnitName(ServiceName());
  if (!unit) {
    return false;
  }
  std::filesystem::path path = paths_.unit_folder / *unit;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    std::fprintf(stderr, "service: %s is not installed\n", unit->c_str());
    return false;
  }
  if (!Systemctl({"disable", QString::fromStdString(*unit)})) {
    return false;
  }
  if (!std::filesystem::remove(path, error)) {
    std::fprintf(stderr, "service: cannot remove %s: %s\n", path.c_str(), error.message().c_str());
    return false;
  }
  Systemctl({"daemon-reload"});
  return true;
}

void SystemdServiceControl::Start() {
  stop_signal_.Arm();
  bool success = false;
  emit StartRequested(success);
  if (!success) {
    std::fprintf(stderr, "service: the service did not agree to start\n");
    return;
  }
  // Programs that the service starts later must not take the manager's socket for their own.
  sd_notify(1, "READY=1");
}

void SystemdServiceControl::Stop() {
  SystemctlServiceManagerClient(paths_.systemctl).StopService(ServiceName());
}

}  // namespace platform
