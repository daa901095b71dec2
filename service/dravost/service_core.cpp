#include "service/dravost/service_core.h"

#include <QTimer>

namespace dravost {

ServiceCore::ServiceCore(ServiceParts parts, std::chrono::milliseconds retry_interval)
    : parts_(parts),
      polling_loop_(parts.ports, parts.dispatch, parts.keyboard_input, *this),
      poll_timer_(new PollTimer(this)),
      minute_timer_(new QTimer(this)),
      store_retry_timer_(new QTimer(this)),
      port_retry_timer_(new QTimer(this)) {
  // The timers keep the names the service window gave them; they run once the activate step
  // starts them.
  poll_timer_->setObjectName("Timer1");
  minute_timer_->setObjectName("timMinutes");
  poll_timer_->SetInterval(2);
  minute_timer_->setInterval(kMinuteMilliseconds);
  // The news is taken at the start: a change noticed while the tick runs (the dispatch lets
  // window events run) brings the next tick.
  connect(poll_timer_, &PollTimer::Tick, this, [this] {
    key_news_.store(false);
    polling_loop_.PollTick();
  });
  connect(minute_timer_, &QTimer::timeout, this, &ServiceCore::MinuteTick);

  store_retry_timer_->setInterval(retry_interval);
  connect(store_retry_timer_, &QTimer::timeout, this, &ServiceCore::RetryLoad);
  port_retry_timer_->setInterval(retry_interval);
  connect(port_retry_timer_, &QTimer::timeout, this, &ServiceCore::ReopenGonePorts);
  // A frame cut off by the hang-up would take the first bytes of the keyboard that comes back.
  parts_.ports.NotifyHangUps([this](int16_t port) {
    polling_loop_.ForgetFramesOn(port);
    if (!stopped_ && !port_retry_timer_->isActive()) {
      port_retry_timer_->start();
    }
  });

  platform::ServiceControl& control = parts_.service_control;
  auto agree = [](bool& success) { success = true; };
  connect(&control, &platform::ServiceControl::StartRequested, this, agree);
  connect(&control, &platform::ServiceControl::ContinueRequested, this, agree);
  connect(&control, &platform::ServiceControl::PauseRequested, this, agree);
  connect(&control, &platform::ServiceControl::StopRequested, this, &ServiceCore::OnStopRequested);
}

// The timer's thread and the keyboard input's notices reach into this object.
ServiceCore::~ServiceCore() {
  poll_timer_->Stop();
  parts_.keyboard_input.NotifyKeyStateChanges(nullptr);
  parts_.ports.NotifyHangUps(nullptr);
}

MailSettingsForm& ServiceCore::MailForm() {
  if (mail_form_.isNull()) {
    mail_form_ = new MailSettingsForm(mail_, parts_.ports, this);
    connect(mail_form_, &MailSettingsForm::Unloaded, this, [this] {
      SaveAppSettings();
      mail_form_->deleteLater();
      mail_form_ = nullptr;
    });
    connect(mail_form_, &MailSettingsForm::Taken, this, [this] {
      mail_taken_ = true;
      ScheduleMailChecks();
    });
    mail_form_->Load();
  }
  return *mail_form_;
}

void ServiceCore::Activate() {
  if (stopped_) {
    return;
  }
  poll_timer_->SetInterval(1);
  StartPolling();
  ScheduleMailChecks();
}

// A tick does three things: the display-typing key sequence and the Insert toggle, which only ask
// for key states (a key's "pressed since the last query", the Insert key's toggle), and one byte
// from the port of each enabled model. A tick that finds no byte and no key state changed since
// the one before changes nothing: each step of the typing sequence asked for the key it waits for
// in the tick that reached it, so that key's press is taken already, and the Insert toggle settles
// within one tick. So a tick is left out on the timer's own thread unless a byte waits or the
// keyboard input has told of a change since the last tick began. Where the input learns of changes
// only when asked, every tick runs. The first tick after a start always runs.
void ServiceCore::StartPolling() {
  key_news_.store(true);
  if (parts_.keyboard_input.NotifyKeyStateChanges([this] { key_news_.store(true); })) {
    poll_timer_->SetWorkCheck([this, byte_waiting = parts_.ports.ByteWaitingCheck()] {
      return key_news_.load() || byte_waiting();
    });
  } else {
    poll_timer_->SetWorkCheck(nullptr);
  }
  poll_timer_->Start();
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

void ServiceCore::ReopenGonePorts() {
  StepUnderWay step(*this);
  parts_.ports.ReopenGonePorts();
  if (!parts_.ports.AnyPortGone()) {
    port_retry_timer_->stop();
  }
}

void ServiceCore::Uninstall() {
  StepUnderWay step(*this);
  parts_.message_box.Show("UNINSTALLED", platform::MessageBoxButtons::kOk);
  parts_.service_control.Uninstall();
}

}  // namespace dravost
