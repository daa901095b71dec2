// frmSample: the mail settings window. It shows and edits the service's five mail settings, holds
// the mail check MyBox, and writes the check's results onto the display of the keyboard whose port
// was opened last, with the new-mail sound when asked. Closing it in any way saves the settings;
// it is destroyed on close and loaded again on the next access. It is a window of its own that
// the service window owns.
#pragma once

#include <QWidget>

#include "service/mail/net_mail.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace dravost {

class Service;

class frmSample : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kSoundFile[] = "gotmail16.wav";

  explicit frmSample(Service& service);

  // The window's load: the settings into the boxes, and a check when a server is set.
  void Load();

  QLineEdit* txtServer;
  QLineEdit* txtUser;
  QLineEdit* txtPassword;
  QLineEdit* txtDelay;
  QCheckBox* Check1;
  QPushButton* cmdCheckMailbox;
  NetMail* MyBox;

 signals:
  // The window has closed and saved the settings; it goes away once the event loop runs.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void cmdCheckMailbox_Click();
  void MyBox_NewMail(qint16 NumMsgs, qint32 MSize);
  void MyBox_NoMail();
  void MyBox_SockError(const QString& ErrorStats);
  void ShowOnDisplay(const QString& line0, const QString& line1);

  Service& service_;
  QMenuBar* menu_bar_;
};

}  // namespace dravost
