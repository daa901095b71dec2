// "Stop Service" and the service manager's stop request: both stop everything and end the program.
#include <QTimer>
#include <cstdio>

#include "service/dravost/frm_sample.h"
#include "service/dravost/service.h"

namespace dravost {

void Service::Command1_Click() {
  if (parts_.message_box.Show("Stop Service?", platform::MessageBoxButtons::kYesNo) !=
      platform::MessageBoxAnswer::kYes) {
    return;
  }
  parts_.service_control.Stop();
  StopEverything();
}

// The manager is stopping the service already, so it is not asked to again; otherwise the same as
// "Stop Service": the configuration program waits for the keyboards' ports.
void Service::OnStopRequested() {
  std::fprintf(stderr, "dravost: the service manager stops the service\n");
  StopEverything();
}

void Service::StopEverything() {
  Timer1->stop();
  timMinutes->setInterval(0);
  timMinutes->stop();
  KeyboardPorts& ports = parts_.ports;
  for (int model = 1; model <= kModelCount; ++model) {
    if (ports.PortOpen(ports.PortOfModel(model))) {
      ports.Corvanta().ClosePort(ports.PortOfModel(model));
    }
  }
  if (!sample_.isNull()) {
    sample_->close();
  }
  UnloadAllowed_ = 1;
  close();
}

}  // namespace dravost
