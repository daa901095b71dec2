#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <iostream>

#include "platform/codepage/codepage.h"
#include "platform/message_box/message_box.h"

namespace platform {

namespace {

// A dialog needs a widget application on a platform that shows windows; the offscreen and minimal
// platforms show nothing, so a dialog there would wait for ever.
bool CanShowDialogs() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    return false;
  }
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QMessageBox::Icon QtIcon(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kInformation:
      return QMessageBox::Information;
    case MessageBoxIcon::kQuestion:
      return QMessageBox::Question;
    case MessageBoxIcon::kWarning:
      return QMessageBox::Warning;
    case MessageBoxIcon::kCritical:
      return QMessageBox::Critical;
    case MessageBoxIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton DefaultButton(MessageBoxButtons buttons) {
  return DefaultAnswer(buttons) == MessageBoxAnswer::kYes ? QMessageBox::Yes : QMessageBox::Ok;
}

class SessionMessageBox : public MessageBox {
 public:
  // A box closed this way gives what its default button gives.
  void StopAsking() override {
    asking_stopped_ = true;
    if (open_box_ != nullptr) {
      open_box_->done(open_default_);
    }
  }

 private:
  MessageBoxAnswer Present(const std::string& text, MessageBoxButtons buttons,
                           const MessageBoxStyle& style) override {
    if (asking_stopped_ || !CanShowDialogs()) {
      const MessageBoxAnswer answer = DefaultAnswer(buttons);
      std::cerr << "message box: " << text << " (answered "
                << (answer == MessageBoxAnswer::kYes ? "Yes" : "OK") << ")\n";
      return answer;
    }
    QMessageBox box(
        QtIcon(style.icon),
        style.title ? FromAnsi(*style.title) : QGuiApplication::applicationDisplayName(),
        FromAnsi(text),
        buttons == MessageBoxButtons::kYesNo ? QMessageBox::Yes | QMessageBox::No
                                             : QMessageBox::Ok);
    open_default_ = DefaultButton(buttons);
    box.setDefaultButton(open_default_);
    open_box_ = &box;
    const int button = box.exec();
    open_box_ = nullptr;
    switch (button) {
      case QMessageBox::Yes:
        return MessageBoxAnswer::kYes;
      case QMessageBox::No:
        return MessageBoxAnswer::kNo;
      default:
        return buttons == MessageBoxButtons::kYesNo ? MessageBoxAnswer::kNo : MessageBoxAnswer::kOk;
    }
  }

  bool asking_stopped_ = false;
  QMessageBox* open_box_ = nullptr;
  QMessageBox::StandardButton open_default_ = QMessageBox::Ok;
};

}  // namespace

MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons) {
  return buttons == MessageBoxButtons::kYesNo ? MessageBoxAnswer::kYes : MessageBoxAnswer::kOk;
}

std::unique_ptr<MessageBox> OpenMessageBox() {
  return std::make_unique<SessionMessageBox>();
}

}  // namespace platform
