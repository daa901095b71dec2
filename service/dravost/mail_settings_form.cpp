#include "service/dravost/mail_settings_form.h"

#include <QCoreApplication>

#include "platform/codepage/codepage.h"
#include "platform/sound/sound.h"
#include "service/dravost/mail_display_texts.h"

namespace dravost {

MailSettingsForm::MailSettingsForm(MailSettings& settings, KeyboardPorts& ports, QObject* parent)
    : QObject(parent), settings_(settings), ports_(ports) {
  MyBox_.setObjectName("MyBox");
  connect(&MyBox_, &NetMail::NewMail, this, &MailSettingsForm::MyBox_NewMail);
  connect(&MyBox_, &NetMail::NoMail, this, &MailSettingsForm::MyBox_NoMail);
  connect(&MyBox_, &NetMail::SockError, this, &MailSettingsForm::MyBox_SockError);
}

// In the order the window's load fills its boxes, each box handing its text on as it changes.
void MailSettingsForm::Load() {
  SetPassword(platform::FromAnsi(settings_.MailPassword));
  SetUser(platform::FromAnsi(settings_.MailUser));
  SetDelay(platform::FromAnsi(settings_.MailDelay));
  SetServer(platform::FromAnsi(settings_.MailServer));
  sound_ = settings_.MailSound == 1;
  if (!server_.isEmpty()) {
    MyBox_.CheckNewMail();
  }
}

void MailSettingsForm::SetServer(const QString& text) {
  server_ = text;
  MyBox_.SetServer(text);
}

void MailSettingsForm::SetUser(const QString& text) {
  user_ = text;
  MyBox_.SetUser(text);
}

void MailSettingsForm::SetPassword(const QString& text) {
  password_ = text;
  MyBox_.SetPassword(text);
}

void MailSettingsForm::SetDelay(const QString& text) {
  delay_ = text;
}

void MailSettingsForm::Set() {
  settings_.MailPassword = platform::ToAnsi(password_);
  settings_.MailUser = platform::ToAnsi(user_);
  settings_.MailDelay = platform::ToAnsi(delay_);
  settings_.MailServer = platform::ToAnsi(server_);
  settings_.MailSound = sound_ ? 1 : 0;
  MyBox_.CheckNewMail();
  Unload();
  emit Taken();
}

void MailSettingsForm::Unload() {
  if (unloaded_) {
    return;
  }
  unloaded_ = true;
  emit Unloaded();
}

void MailSettingsForm::ShowOnDisplay(const QString& line0, const QString& line1) {
  ports_.SendDisplayLine(ports_.LastPort(), 0, platform::ToAnsi(line0));
  ports_.SendDisplayLine(ports_.LastPort(), 1, platform::ToAnsi(line1));
}

void MailSettingsForm::MyBox_NewMail(qint16 NumMsgs, qint32 MSize) {
  ShowOnDisplay(NewMailCountLine(NumMsgs), NewMailSizeLine(MSize));
  if (sound_) {
    platform::PlayWaveFile(
        (QCoreApplication::applicationDirPath() + "/" + kSoundFile).toStdString());
  }
}

void MailSettingsForm::MyBox_NoMail() {
  ShowOnDisplay("Email checked   ", "No New Mail     ");
}

void MailSettingsForm::MyBox_SockError(const QString& ErrorStats) {
  ShowOnDisplay("Error:          ", ErrorTextLine(ErrorStats));
}

}  // namespace dravost
