// "Stop Service" and the service manager's stop request: both stop everything and end the program.
#include <QTimer>
#include <cstdio>

#include "service/dravost/service_core.h"

namespace dravost {

ServiceCore::StepUnderWay::~StepUnderWay() {
  if (--core_.steps_under_way_ == 0 && core_.stop_requested_) {
    core_.StopEverything();
  }
}

void ServiceCore::StopService() {
  StepUnderWay step(*this);
  if (parts_.message_box.Show("Stop Service?", platform::MessageBoxButtons::kYesNo) !=
      platform::MessageBoxAnswer::kYes) {
    return;
  }
  if (!stop_requested_) {
    parts_.service_control.Stop();
  }
  StopEverything();
}

// Otherwise the same as "Stop Service": the configuration program waits for the keyboards' ports.
// A box left open would hold the stop until somebody answers it, and the manager kills a service
// that does not stop in its time.
void ServiceCore::OnStopRequested() {
  std::fprintf(stderr, "dravost: the service manager stops the service\n");
  stop_requested_ = true;
  parts_.message_box.StopAsking();
  if (steps_under_way_ == 0) {
    StopEverything();
  }
}

void ServiceCore::StopEverything() {
  if (stopped_) {
    return;
  }
  stopped_ = true;
  poll_timer_->Stop();
  minute_timer_->setInterval(0);
  minute_timer_->stop();
  store_retry_timer_->stop();
  port_retry_timer_->stop();
  parts_.ports.CloseKeyboardPorts();
  if (!mail_form_.isNull()) {
    mail_form_->Unload();
  }
  emit Stopped();
}

}  // namespace dravost
