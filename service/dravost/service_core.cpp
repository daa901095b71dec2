#include "service/dravost/service_core.h"

#include <QTimer>

namespace dravost {

ServiceCore::ServiceCore(ServiceParts parts, QObject* parent)
    : QObject(parent),
      parts_(parts),
      polling_loop_(parts.ports, parts.dispatch, parts.keyboard_input, *this),
      poll_timer_(new PollTimer(this)),
      minute_timer_(new QTimer(this)) {
  // The timers keep the names the service window gave them; they run once the activate step
  // starts them.
  poll_timer_->setObjectName("Timer1");
  minute_timer_->setObjectName("timMinutes");
  poll_timer_->SetInterval(2);
  minute_timer_->setInterval(kMinuteMilliseconds);
  connect(poll_timer_, &PollTimer::Tick, this, [this] { polling_loop_.PollTick(); });
  connect(minute_timer_, &QTimer::timeout, this, &ServiceCore::MinuteTick);

  platform::ServiceControl& control = parts_.service_control;
  auto agree = [](bool& success) { success = true; };
  connect(&control, &platform::ServiceControl::StartRequested, this, agree);
  connect(&control, &platform::ServiceControl::ContinueRequested, this, agree);
  connect(&control, &platform::ServiceControl::PauseRequested, this, agree);
  connect(&control, &platform::ServiceControl::StopRequested, this, &ServiceCore::OnStopRequested);
}

ServiceCore::~ServiceCore() = default;

MailSettingsForm& ServiceCore::MailForm() {
  if (mail_form_.isNull()) {
    mail_form_ = new MailSettingsForm(mail_, parts_.ports, this);
    connect(mail_form_, &MailSettingsForm::Unloaded, this, [this] {
      SaveAppSettings();
      mail_form_->deleteLater();
      mail_form_ = nullptr;
    });
    connect(mail_form_, &MailSettingsForm::Taken, this, &ServiceCore::ScheduleMailChecks);
    mail_form_->Load();
  }
  return *mail_form_;
}

void ServiceCore::Activate() {
  if (stopped_) {
    return;
  }
  poll_timer_->SetInterval(1);
  poll_timer_->Start();
  ScheduleMailChecks();
}

// Asking the mail settings form for its server loads it, and its load checks the mailbox already
// when a server is set; the check asked for here starts that one again. A running minute timer
// keeps its count.
void ServiceCore::ScheduleMailChecks() {
  MailSettingsForm& form = MailForm();
  if (form.Server().isEmpty()) {
    minute_timer_->stop();
    return;
  }
  if (!minute_timer_->isActive()) {
    minute_timer_->start();
  }
  form.MyBox().CheckNewMail();
}

void ServiceCore::Uninstall() {
  StepUnderWay step(*this);
  parts_.message_box.Show("UNINSTALLED", platform::MessageBoxButtons::kOk);
  parts_.service_control.Uninstall();
}

}  // namespace dravost
