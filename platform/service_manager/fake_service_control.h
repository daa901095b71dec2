// A service control for tests of the service's window.
//
// It records what the window asks of the manager, answers install and uninstall as the test says
// and raises the manager's stop request when the test does. Its settings operations use the real
// settings store.
#pragma once

#include <string>
#include <vector>

#include "platform/service_manager/service_control.h"

namespace platform {

class FakeServiceControl : public ServiceControl {
  Q_OBJECT

 public:
  using ServiceControl::ServiceControl;

  void SetInstallResult(bool result) { install_result_ = result; }
  void SetUninstallResult(bool result) { uninstall_result_ = result; }

  // The members called, in order: "install", "uninstall", "start", "stop".
  const std::vector<std::string>& Calls() const { return calls_; }
  // What the handlers of StartRequested answered at the last start.
  bool StartAnswer() const { return start_answer_; }

  bool Install() override;
  bool Uninstall() override;
  void Start() override;
  void Stop() override;

  // The manager's stop request.
  void RaiseStop() { emit StopRequested(); }

 private:
  bool install_result_ = true;
  bool uninstall_result_ = true;
  bool start_answer_ = false;
  std::vector<std::string> calls_;
};

}  // namespace platform
