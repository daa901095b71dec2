// The service control on systemd: the service is a user unit in the user's graphical session,
// managed through systemctl --user; the manager's stop arrives as SIGTERM.
#pragma once

#include <filesystem>
#include <string>

#include "platform/service_manager/service_control.h"
#include "platform/service_manager/stop_signal.h"

namespace platform {

struct SystemdPaths {
  std::string systemctl;              // the manager's client, a path or a name on PATH
  std::filesystem::path unit_folder;  // where the unit file is written
  std::filesystem::path program;      // what the unit runs

  // systemctl is QUORVANT_SYSTEMCTL when set, else "systemctl"; the unit folder is
  // UserUnitFolder(); the program is this one (/proc/self/exe).
  static SystemdPaths FromEnvironment();
};

class SystemdServiceControl : public ServiceControl {
  Q_OBJECT

 public:
  SystemdServiceControl(SystemdPaths paths, std::filesystem::path store_file,
                        std::string service_key, QObject* parent = nullptr);

  // Writes the unit file and enables the unit. A new unit file is taken away again when the
  // manager refuses it; an existing one is renewed.
  bool Install() override;
  // Disables the unit and removes its file; false when it was not installed or the manager
  // refuses, and then nothing changes.
  bool Uninstall() override;
  // Reports readiness (sd_notify READY=1) when systemd started the program; elsewhere that is a
  // no-op.
  void Start() override;
  void Stop() override;

 private:
  bool Systemctl(const QStringList& arguments) const;

  SystemdPaths paths_;
  StopSignal stop_signal_;
};

}  // namespace platform
