// frmSample: the mail settings window, a view over the service's mail settings form. Its boxes show
// what the form holds and hand every edit to it; "Set" and "Check Mail" are the form's. Closing it
// in any way unloads the form, which saves the settings, and the window goes with the form. Its
// boxes, button and menu keep the names the window gave them, as object names.
#pragma once

#include <QPointer>
#include <QWidget>

#include "service/dravost/mail_settings_form.h"

class QCheckBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace dravost {

class frmSample : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, which PARENT owns.
  frmSample(MailSettingsForm& form, QWidget* parent);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<MailSettingsForm> form_;
  QLineEdit* server_box_;
  QLineEdit* user_box_;
  QLineEdit* password_box_;
  QLineEdit* delay_box_;
  QCheckBox* sound_box_;
  QPushButton* set_button_;
  QMenuBar* menu_bar_;
};

}  // namespace dravost
