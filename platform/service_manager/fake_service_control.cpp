#include "platform/service_manager/fake_service_control.h"

namespace platform {

bool FakeServiceControl::Install() {
  calls_.push_back("install");
  return install_result_;
}

bool FakeServiceControl::Uninstall() {
  calls_.push_back("uninstall");
  return uninstall_result_;
}

void FakeServiceControl::Start() {
  calls_.push_back("start");
  start_answer_ = false;
  emit StartRequested(start_answer_);
}

void FakeServiceControl::Stop() {
  calls_.push_back("stop");
}

bool FakeServiceControl::RaiseContinue() {
  bool success = false;
  emit ContinueRequested(success);
  return success;
}

bool FakeServiceControl::RaisePause() {
  bool success = false;
  emit PauseRequested(success);
  return success;
}

}  // namespace platform
