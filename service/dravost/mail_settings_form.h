// The mail settings window without its widgets.
//
// It holds what its boxes hold and the mail check MyBox, and shows the check's results on the
// display of the keyboard whose port was opened last, with the new-mail sound when asked. The
// service loads it when it first needs it, hidden unless frmSample shows it. It lives until it is
// unloaded: by "Set", by closing its window, or at the service's stop. Each load is a fresh MyBox
// whose properties come from the service's mail settings.
#pragma once

#include <QObject>
#include <QString>

#include "service/dravost/mail_settings.h"
#include "service/keyboard_ports/keyboard_ports.h"
#include "service/mail/net_mail.h"

namespace dravost {

class MailSettingsForm : public QObject {
  Q_OBJECT

 public:
  static constexpr char kSoundFile[] = "gotmail16.wav";
  // The delay box takes at most this many typed characters, and holds this text until the settings
  // come. The limit is the typist's only: a longer text from the settings is kept and used whole.
  static constexpr int kDelayMaxLength = 3;
  static constexpr char kDelayDesignText[] = "5";

  // SETTINGS are the service's own, which "Set" changes.
  MailSettingsForm(MailSettings& settings, KeyboardPorts& ports, QObject* parent = nullptr);

  // The load: the settings into the boxes, and a check when a server is set.
  void Load();

  // What the boxes hold. A change of the server, the user or the password reaches MyBox at once;
  // the service's settings change only at "Set".
  const QString& Server() const { return server_; }
  void SetServer(const QString& text);
  const QString& User() const { return user_; }
  void SetUser(const QString& text);
  const QString& Password() const { return password_; }
  void SetPassword(const QString& text);
  // The minutes between timed checks, as the box holds them.
  const QString& Delay() const { return delay_; }
  void SetDelay(const QString& text);
  // The box "Sound Event".
  bool Sound() const { return sound_; }
  void SetSound(bool checked) { sound_ = checked; }

  // "Set": the boxes into the service's settings, a check, and the unload, which cuts that check
  // off with MyBox; then Taken.
  void Set();
  // Closing the window in any way; the service then saves its mail settings. Once only.
  void Unload();

  NetMail& MyBox() { return MyBox_; }

 signals:
  // The form is unloaded; it goes away once the event loop runs.
  void Unloaded();
  // "Set" took the boxes' texts into the service's settings; the form is unloaded already.
  void Taken();

 private:
  void MyBox_NewMail(qint16 NumMsgs, qint32 MSize);
  void MyBox_NoMail();
  void MyBox_SockError(const QString& ErrorStats);
  void ShowOnDisplay(const QString& line0, const QString& line1);

  MailSettings& settings_;
  KeyboardPorts& ports_;
  NetMail MyBox_;
  QString server_;
  QString user_;
  QString password_;
  QString delay_ = kDelayDesignText;
  bool sound_ = false;
  bool unloaded_ = false;
};

}  // namespace dravost
