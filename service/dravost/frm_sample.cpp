#include "service/dravost/frm_sample.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "platform/codepage/codepage.h"
#include "platform/sound/sound.h"
#include "service/dravost/mail_display_texts.h"
#include "service/dravost/service.h"

namespace dravost {

namespace {

QLineEdit* Box(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

QLabel* Label(const char* name, const char* caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QAction* MenuItem(QMenu* menu, const char* name, const char* caption) {
  QAction* item = caption[0] == '-' ? menu->addSeparator() : menu->addAction(caption);
  item->setObjectName(name);
  return item;
}

}  // namespace

frmSample::frmSample(Service& service)
    : QWidget(&service, Qt::Window),
      txtServer(Box("txtServer", this)),
      txtUser(Box("txtUser", this)),
      txtPassword(Box("txtPassword", this)),
      txtDelay(Box("txtDelay", this)),
      Check1(new QCheckBox("Sound Event", this)),
      cmdCheckMailbox(new QPushButton("Set", this)),
      MyBox(new NetMail(this)),
      service_(service),
      menu_bar_(new QMenuBar(this)) {
  setObjectName("frmSample");
  setWindowTitle("Sample");
  setAttribute(Qt::WA_DeleteOnClose);
  Check1->setObjectName("Check1");
  cmdCheckMailbox->setObjectName("cmdCheckMailbox");
  MyBox->setObjectName("MyBox");
  txtPassword->setEchoMode(QLineEdit::Password);
  txtPassword->setStyleSheet("lineedit-password-character: 42");
  txtDelay->setMaxLength(3);
  txtDelay->setText("5");

  QMenu* mail_menu = menu_bar_->addMenu("MailMenu");
  mail_menu->setObjectName("mnuMailMenu");
  MenuItem(mail_menu, "mnuSetup", "Setup");
  MenuItem(mail_menu, "mnuBar", "-");
  QAction* check_mail = MenuItem(mail_menu, "mnuCheckMail", "Check Mail");
  MenuItem(mail_menu, "mnuBar2", "-");
  MenuItem(mail_menu, "mnuExit", "Exit");

  auto* layout = new QGridLayout(this);
  layout->setMenuBar(menu_bar_);
  layout->addWidget(Label("Label1_0", "Mail Server", this), 0, 0);
  layout->addWidget(txtServer, 0, 1, 1, 3);
  layout->addWidget(Label("Label1_1", "User Name", this), 1, 0);
  layout->addWidget(txtUser, 1, 1, 1, 3);
  layout->addWidget(Label("Label1_2", "Password", this), 2, 0);
  layout->addWidget(txtPassword, 2, 1, 1, 3);
  layout->addWidget(Label("Label2", "Check every ", this), 3, 0);
  layout->addWidget(txtDelay, 3, 1);
  layout->addWidget(Label("Label3", "Minutes", this), 3, 2);
  layout->addWidget(Check1, 4, 0, 1, 2);
  layout->addWidget(cmdCheckMailbox, 4, 2, 1, 2);

  connect(txtPassword, &QLineEdit::textChanged, MyBox, &NetMail::SetPassword);
  connect(txtServer, &QLineEdit::textChanged, MyBox, &NetMail::SetServer);
  connect(txtUser, &QLineEdit::textChanged, MyBox, &NetMail::SetUser);
  connect(cmdCheckMailbox, &QPushButton::clicked, this, &frmSample::cmdCheckMailbox_Click);
  connect(check_mail, &QAction::triggered, MyBox, &NetMail::CheckNewMail);
  connect(MyBox, &NetMail::NewMail, this, &frmSample::MyBox_NewMail);
  connect(MyBox, &NetMail::NoMail, this, &frmSample::MyBox_NoMail);
  connect(MyBox, &NetMail::SockError, this, &frmSample::MyBox_SockError);
}

void frmSample::Load() {
  const MailSettings& mail = service_.Mail();
  txtPassword->setText(platform::FromAnsi(mail.MailPassword));
  txtUser->setText(platform::FromAnsi(mail.MailUser));
  txtDelay->setText(platform::FromAnsi(mail.MailDelay));
  txtServer->setText(platform::FromAnsi(mail.MailServer));
  Check1->setChecked(mail.MailSound == 1);
  if (!txtServer->text().isEmpty()) {
    MyBox->CheckNewMail();
  }
}

void frmSample::cmdCheckMailbox_Click() {
  MailSettings& mail = service_.Mail();
  mail.MailPassword = platform::ToAnsi(txtPassword->text());
  mail.MailUser = platform::ToAnsi(txtUser->text());
  mail.MailDelay = platform::ToAnsi(txtDelay->text());
  mail.MailServer = platform::ToAnsi(txtServer->text());
  mail.MailSound = Check1->isChecked() ? 1 : 0;
  MyBox->CheckNewMail();
  close();
}

void frmSample::closeEvent(QCloseEvent* event) {
  service_.SaveAppSettings();
  event->accept();
  emit Unloaded();
}

void frmSample::ShowOnDisplay(const QString& line0, const QString& line1) {
  KeyboardPorts& ports = service_.Ports();
  ports.SendDisplayLine(ports.LastPort(), 0, platform::ToAnsi(line0));
  ports.SendDisplayLine(ports.LastPort(), 1, platform::ToAnsi(line1));
}

void frmSample::MyBox_NewMail(qint16 NumMsgs, qint32 MSize) {
  ShowOnDisplay(NewMailCountLine(NumMsgs), NewMailSizeLine(MSize));
  if (Check1->isChecked()) {
    platform::PlayWaveFile(
        (QCoreApplication::applicationDirPath() + "/" + kSoundFile).toStdString());
  }
}

void frmSample::MyBox_NoMail() {
  ShowOnDisplay("Email checked   ", "No New Mail     ");
}

void frmSample::MyBox_SockError(const QString& ErrorStats) {
  ShowOnDisplay("Error:          ", ErrorTextLine(ErrorStats));
}

}  // namespace dravost
