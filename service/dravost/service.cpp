#include "service/dravost/service.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "brisel/c_brisel.h"
#include "service/dravost/frm_sample.h"

namespace dravost {

namespace {

// The title's "Impact" where the system has a text face of that family. Asked for a family it
// lacks, fontconfig gives its nearest face, which can be a symbol font (URW's dingbats on Debian)
// that draws the title as symbols, or a plain regular face far lighter than Impact; a bold sans of
// the same size stands in then.
QFont TitleFont() {
  constexpr int kPointSize = 14;
  const QFont impact("Impact", kPointSize);
  const QString family = QFontInfo(impact).family();
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  if (family.startsWith("Impact", Qt::CaseInsensitive) && systems.contains(QFontDatabase::Latin) &&
      !systems.contains(QFontDatabase::Symbol)) {
    return impact;
  }
  QFont sans("Sans Serif", kPointSize, QFont::Bold);
  sans.setStyleHint(QFont::SansSerif);
  return sans;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

Service::Service(ServiceCore& core, QWidget* parent)
    : QWidget(parent),
      core_(core),
      email_button_(Button("Command3", "Email", this)),
      minimize_button_(Button("Command4", "Minimize", this)),
      reload_button_(Button("Command2", "ReLoad Configuration", this)),
      stop_button_(Button("Command1", "Stop Service", this)),
      tray_(new brisel::cBrisel(this)),
      title_label_(new QLabel("Keyboard Service", this)),
      shape_(new QFrame(this)) {
  setObjectName("Service");
  tray_->setObjectName("brisel");
  title_label_->setObjectName("Label1");
  shape_->setObjectName("Shape1");

  title_label_->setFont(TitleFont());
  shape_->setFrameShape(QFrame::Box);
  shape_->lower();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_label_);
  layout->addWidget(stop_button_);
  layout->addWidget(reload_button_);
  layout->addWidget(email_button_);
  layout->addWidget(minimize_button_);
  layout->addWidget(tray_);

  connect(stop_button_, &QPushButton::clicked, &core_, &ServiceCore::StopService);
  connect(reload_button_, &QPushButton::clicked, &core_, &ServiceCore::ReloadConfiguration);
  connect(email_button_, &QPushButton::clicked, this, &Service::ShowMailSettings);
  connect(minimize_button_, &QPushButton::clicked, this, &QWidget::hide);
  connect(tray_, &brisel::cBrisel::MouseDblClick, this, &Service::ShowNormal);
  connect(&core_, &ServiceCore::HideWindowRequested, this, &QWidget::hide);
  connect(&core_, &ServiceCore::ShowWindowRequested, this, &Service::ShowNormal);
  connect(&core_, &ServiceCore::Stopped, this, &Service::OnStopped);

  tray_->SetInTray(true);
  tray_->SetTrayIcon(tray_->Picture());
  tray_->SetTrayTip(kTrayTip);
}

Service::~Service() = default;

std::optional<int> Service::Load(const std::string& arguments) {
  UnloadAllowed_ = 0;
  return core_.Load(arguments);
}

void Service::ShowNormal() {
  setWindowState(Qt::WindowNoState);
  show();
}

// A mail settings window that is closing went with a form that was unloaded.
void Service::ShowMailSettings() {
  if (mail_window_.isNull() || !mail_window_->isVisible()) {
    mail_window_ = new frmSample(core_.MailForm(), this);
  }
  mail_window_->show();
}

// The mail settings window went with the mail settings form; the window now lets itself close.
void Service::OnStopped() {
  UnloadAllowed_ = 1;
  close();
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
  core_.Uninstall();
}

}  // namespace dravost
