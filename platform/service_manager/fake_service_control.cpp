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

}  // namespace platform
