#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <iostream>

#include "platform/codepage/codepage.h"
#include "platform/dialog_session/dialog_session.h"
#include "platform/message_box/message_box.h"

namespace platform {

namespace {

class SessionMessageBox : public MessageBox {
 public:
  MessageBoxAnswer Show(const std::string& text, MessageBoxButtons buttons) override {
    return ShowWithIcon(text, buttons, MessageBoxIcon::kNone);
  }

  MessageBoxAnswer ShowWithIcon(const std::string& text, MessageBoxButtons buttons,
                                MessageBoxIcon icon) override {
    if (!CanShowDialogs()) {
      const MessageBoxAnswer answer = DefaultAnswer(buttons);
      std::cerr << "message box: " << text << " (answered "
                << (answer == MessageBoxAnswer::kYes ? "Yes" : "OK") << ")\n";
      return answer;
    }
    QMessageBox box(icon == MessageBoxIcon::kCritical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QGuiApplication::applicationDisplayName(), FromAnsi(text),
                    buttons == MessageBoxButtons::kYesNo ? QMessageBox::Yes | QMessageBox::No
                                                         : QMessageBox::Ok);
    switch (box.exec()) {
      case QMessageBox::Yes:
        return MessageBoxAnswer::kYes;
      case QMessageBox::No:
        return MessageBoxAnswer::kNo;
      default:
        return buttons == MessageBoxButtons::kYesNo ? MessageBoxAnswer::kNo : MessageBoxAnswer::kOk;
    }
  }
};

}  // namespace

MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons) {
  return buttons == MessageBoxButtons::kYesNo ? MessageBoxAnswer::kYes : MessageBoxAnswer::kOk;
}

std::unique_ptr<MessageBox> OpenMessageBox() {
  return std::make_unique<SessionMessageBox>();
}

}  // namespace platform
