// "Stop Service" and the service manager's stop request: both stop everything and end the program.
#include <QTimer>
#include <cstdio>

#include "service/dravost/service_core.h"

namespace dravost {

void ServiceCore::StopService() {
  if (parts_.message_box.Show("Stop Service?", platform::MessageBoxButtons::kYesNo) !=
      platform::MessageBoxAnswer::kYes) {
    return;
  }
  parts_.service_control.Stop();
  StopEverything();
}

// Otherwise the same as "Stop Service": the configuration program waits for the keyboards' ports.
void ServiceCore::OnStopRequested() {
  std::fprintf(stderr, "dravost: the service manager stops the service\n");
  StopEverything();
}

void ServiceCore::StopEverything() {
  poll_timer_->Stop();
  minute_timer_->setInterval(0);
  minute_timer_->stop();
  parts_.ports.CloseKeyboardPorts();
  if (!mail_form_.isNull()) {
    mail_form_->Unload();
  }
  emit Stopped();
}

}  // namespace dravost
