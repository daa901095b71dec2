#include "service/dravost/service.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "brisel/c_brisel.h"
#include "service/dravost/frm_sample.h"

namespace dravost {

Service::Service(ServiceParts parts, QWidget* parent)
    : QWidget(parent),
      parts_(parts),
      polling_loop_(parts.ports, parts.dispatch, parts.keyboard_input, *this),
      timMinutes(new QTimer(this)),
      Command3(new QPushButton("Email", this)),
      Timer1(new QTimer(this)),
      Command4(new QPushButton("Minimize", this)),
      Command2(new QPushButton("ReLoad Configuration", this)),
      Command1(new QPushButton("Stop Service", this)),
      brisel(new brisel::cBrisel(this)),
      Label1(new QLabel("Keyboard Service", this)),
      Shape1(new QFrame(this)) {
  setObjectName("Service");
  timMinutes->setObjectName("timMinutes");
  Command3->setObjectName("Command3");
  Timer1->setObjectName("Timer1");
  Command4->setObjectName("Command4");
  Command2->setObjectName("Command2");
  Command1->setObjectName("Command1");
  brisel->setObjectName("brisel");
  Label1->setObjectName("Label1");
  Shape1->setObjectName("Shape1");

  Label1->setFont(QFont("Impact", 14));
  Shape1->setFrameShape(QFrame::Box);
  Shape1->lower();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Command1);
  layout->addWidget(Command2);
  layout->addWidget(Command3);
  layout->addWidget(Command4);
  layout->addWidget(brisel);

  // The minute timer runs once the activate step has seen a mail server; the polling timer once
  // the activate step starts it.
  timMinutes->setInterval(kMinuteMilliseconds);
  Timer1->setInterval(2);
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(timMinutes, &QTimer::timeout, this, &Service::MinuteTick);
  connect(Timer1, &QTimer::timeout, this, [this] { polling_loop_.PollTick(); });
  connect(Command1, &QPushButton::clicked, this, &Service::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Service::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Service::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Service::Command4_Click);
  connect(brisel, &brisel::cBrisel::MouseDblClick, this, &Service::ShowNormal);

  platform::ServiceControl& control = parts_.service_control;
  auto agree = [](bool& success) { success = true; };
  connect(&control, &platform::ServiceControl::StartRequested, this, agree);
  connect(&control, &platform::ServiceControl::ContinueRequested, this, agree);
  connect(&control, &platform::ServiceControl::PauseRequested, this, agree);
  connect(&control, &platform::ServiceControl::StopRequested, this, &Service::OnStopRequested);

  brisel->SetInTray(true);
  brisel->SetTrayIcon(brisel->Picture());
  brisel->SetTrayTip(kTrayTip);
}

Service::~Service() = default;

frmSample& Service::Sample() {
  if (sample_.isNull()) {
    sample_ = new frmSample(*this);
    connect(sample_, &frmSample::Unloaded, this, [this] { sample_ = nullptr; });
    sample_->Load();
  }
  return *sample_;
}

void Service::Hide() {
  hide();
}

void Service::ShowNormal() {
  setWindowState(Qt::WindowNoState);
  show();
}

void Service::closeEvent(QCloseEvent* event) {
  if (UnloadAllowed_ == 0) {
    event->ignore();
    return;
  }
  event->accept();
  emit Unloaded();
}

void Service::mouseDoubleClickEvent(QMouseEvent*) {
  parts_.message_box.Show("UNINSTALLED", platform::MessageBoxButtons::kOk);
  parts_.service_control.Uninstall();
}

void Service::Command3_Click() {
  Sample().show();
}

void Service::Command4_Click() {
  hide();
}

}  // namespace dravost
