#include "platform/notification_area/system_tray_notification_area.h"

#include <QPixmap>
#include <QPointer>

namespace platform {

namespace {

// An icon added without a picture still takes its place in the area, empty, as the platform
// shows it.
QIcon EmptyIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  return QIcon(pixmap);
}

}  // namespace

SystemTrayNotificationArea::SystemTrayNotificationArea() {
  // Queued, so that a control may remove its icon, or go away, from inside its event handler
  // without pulling the tray icon out from under Qt's own mouse handling.
  connect(&tray_icon_, &QSystemTrayIcon::activated, this, &SystemTrayNotificationArea::OnActivated,
          Qt::QueuedConnection);
}

bool SystemTrayNotificationArea::Notify(NotifyIconMessage message, const NotifyIconData& data) {
  switch (message) {
    case NotifyIconMessage::kAdd:
      if (added_ || !QSystemTrayIcon::isSystemTrayAvailable()) {
        return false;
      }
      id_ = data.id;
      has_callback_ = (data.flags & kNifMessage) != 0;
      callback_message_ = data.callback_message;
      tray_icon_.setIcon(EmptyIcon());
      tray_icon_.setToolTip(QString());
      Apply(data);
      tray_icon_.show();
      added_ = true;
      return true;
    case NotifyIconMessage::kModify:
      if (!added_ || data.id != id_) {
        return false;
      }
      Apply(data);
      return true;
    case NotifyIconMessage::kDelete:
      if (!added_ || data.id != id_) {
        return false;
      }
      tray_icon_.hide();
      added_ = false;
      return true;
  }
  return false;
}

void SystemTrayNotificationArea::Apply(const NotifyIconData& data) {
  if (data.flags & kNifIcon) {
    tray_icon_.setIcon(data.icon.isNull() ? EmptyIcon() : data.icon);
  }
  if (data.flags & kNifTip) {
    tray_icon_.setToolTip(ShownTip(data.tip));
  }
  if (data.flags & kNifMessage) {
    has_callback_ = true;
    callback_message_ = data.callback_message;
  }
}

void SystemTrayNotificationArea::SetMessageSink(MessageSink sink) {
  sink_ = std::move(sink);
}

std::vector<uint32_t> SystemTrayNotificationArea::MouseMessagesFor(
    QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {kWmLButtonDown, kWmLButtonUp};
    case QSystemTrayIcon::DoubleClick:
      return {kWmLButtonDblClk};
    case QSystemTrayIcon::Context:
      return {kWmRButtonDown, kWmRButtonUp};
    case QSystemTrayIcon::MiddleClick:
      return {kWmMButtonDown, kWmMButtonUp};
    case QSystemTrayIcon::Unknown:
      break;
  }
  return {};
}

void SystemTrayNotificationArea::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  const QPointer<SystemTrayNotificationArea> alive(this);
  for (const uint32_t mouse_message : MouseMessagesFor(reason)) {
    // A handler may delete the icon, unhook its window or end the control; each message checks
    // again.
    if (!alive || !added_ || !has_callback_ || !sink_) {
      return;
    }
    const MessageSink sink = sink_;
    sink(callback_message_, id_, mouse_message);
  }
}

}  // namespace platform
