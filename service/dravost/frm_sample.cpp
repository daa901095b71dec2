#include "service/dravost/frm_sample.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

namespace dravost {

namespace {

// As many typed characters as a box without a limit of its own takes: Qt's default.
constexpr int kNoTypingLimit = 32767;

// A box shows the text it is given whole, however long; typing cannot make a text longer than
// TYPING_LIMIT, nor a longer given text longer still. (A Qt line edit cuts every text at its
// maximum length, given ones too.)
QLineEdit* Box(const char* name, const QString& text, int typing_limit, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  auto fit = [box, typing_limit] {
    const int limit = std::max(typing_limit, static_cast<int>(box->text().size()));
    if (box->maxLength() != limit) {
      const int cursor = box->cursorPosition();
      box->setMaxLength(limit);
      box->setCursorPosition(cursor);
    }
  };
  box->setMaxLength(std::max(typing_limit, static_cast<int>(text.size())));
  box->setText(text);
  QObject::connect(box, &QLineEdit::textEdited, box, fit);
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

frmSample::frmSample(MailSettingsForm& form, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(&form),
      server_box_(Box("txtServer", form.Server(), kNoTypingLimit, this)),
      user_box_(Box("txtUser", form.User(), kNoTypingLimit, this)),
      password_box_(Box("txtPassword", form.Password(), kNoTypingLimit, this)),
      delay_box_(Box("txtDelay", form.Delay(), MailSettingsForm::kDelayMaxLength, this)),
      sound_box_(new QCheckBox("Sound Event", this)),
      set_button_(new QPushButton("Set", this)),
      menu_bar_(new QMenuBar(this)) {
  setObjectName("frmSample");
  setWindowTitle("Sample");
  setAttribute(Qt::WA_DeleteOnClose);
  sound_box_->setObjectName("Check1");
  sound_box_->setChecked(form.Sound());
  set_button_->setObjectName("cmdCheckMailbox");
  password_box_->setEchoMode(QLineEdit::Password);
  password_box_->setStyleSheet("lineedit-password-character: 42");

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
  layout->addWidget(server_box_, 0, 1, 1, 3);
  layout->addWidget(Label("Label1_1", "User Name", this), 1, 0);
  layout->addWidget(user_box_, 1, 1, 1, 3);
  layout->addWidget(Label("Label1_2", "Password", this), 2, 0);
  layout->addWidget(password_box_, 2, 1, 1, 3);
  layout->addWidget(Label("Label2", "Check every ", this), 3, 0);
  layout->addWidget(delay_box_, 3, 1);
  layout->addWidget(Label("Label3", "Minutes", this), 3, 2);
  layout->addWidget(sound_box_, 4, 0, 1, 2);
  layout->addWidget(set_button_, 4, 2, 1, 2);

  connect(server_box_, &QLineEdit::textChanged, &form, &MailSettingsForm::SetServer);
  connect(user_box_, &QLineEdit::textChanged, &form, &MailSettingsForm::SetUser);
  connect(password_box_, &QLineEdit::textChanged, &form, &MailSettingsForm::SetPassword);
  connect(delay_box_, &QLineEdit::textChanged, &form, &MailSettingsForm::SetDelay);
  connect(sound_box_, &QCheckBox::toggled, &form, &MailSettingsForm::SetSound);
  connect(set_button_, &QPushButton::clicked, &form, &MailSettingsForm::Set);
  connect(check_mail, &QAction::triggered, &form.MyBox(), &NetMail::CheckNewMail);
  connect(&form, &MailSettingsForm::Unloaded, this, &QWidget::close);
}

// A window closed by the user unloads its form; one whose form was unloaded just goes.
void frmSample::closeEvent(QCloseEvent* event) {
  if (!form_.isNull()) {
    form_->Unload();
  }
  event->accept();
}

}  // namespace dravost
