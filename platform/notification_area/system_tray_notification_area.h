#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <vector>

#include "platform/notification_area/notification_area.h"

namespace platform {

// The notification area of the desktop session through QSystemTrayIcon. Qt reports activations
// rather than mouse messages; they become the messages a control expects: a click is a left
// button down and up, a double click a left double click, a context request a right button down
// and up, a middle click a middle button down and up. Qt reports no mouse moves over the icon.
// Where the session has no notification area, adding does nothing.
class SystemTrayNotificationArea : public QObject, public NotificationArea {
  Q_OBJECT

 public:
  SystemTrayNotificationArea();

  bool Notify(NotifyIconMessage message, const NotifyIconData& data) override;
  void SetMessageSink(MessageSink sink) override;

  // The mouse messages that stand for one activation, in the order they are delivered.
  static std::vector<uint32_t> MouseMessagesFor(QSystemTrayIcon::ActivationReason reason);

 private:
  void Apply(const NotifyIconData& data);
  void OnActivated(QSystemTrayIcon::ActivationReason reason);

  QSystemTrayIcon tray_icon_;
  MessageSink sink_;
  bool added_ = false;
  uint32_t id_ = 0;
  bool has_callback_ = false;
  uint32_t callback_message_ = 0;
};

}  // namespace platform
