#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

// The notification area (system tray) as a user control sees it: one object stands for one icon
// of one control. The control adds, modifies and removes the icon with a record like the
// platform's, and receives the platform's mouse messages for it through its message sink (the
// control's window procedure). Objects are independent of one another.

// The operations on the icon.
enum class NotifyIconMessage { kAdd = 0, kModify = 1, kDelete = 2 };

// Which fields of the record an operation uses.
enum NotifyIconFlags : uint32_t {
  kNifMessage = 0x1,
  kNifIcon = 0x2,
  kNifTip = 0x4,
};

// The mouse messages that the platform sends for the icon.
enum TrayMouseMessage : uint32_t {
  kWmMouseMove = 0x200,
  kWmLButtonDown = 0x201,
  kWmLButtonUp = 0x202,
  kWmLButtonDblClk = 0x203,
  kWmRButtonDown = 0x204,
  kWmRButtonUp = 0x205,
  kWmRButtonDblClk = 0x206,
  kWmMButtonDown = 0x207,
  kWmMButtonUp = 0x208,
  kWmMButtonDblClk = 0x209,
};

// The tool tip holds at most this many characters.
inline constexpr int kMaxTipLength = 63;

struct NotifyIconData {
  uint32_t id = 0;
  uint32_t flags = 0;
  // The message that carries the icon's mouse activity to the sink (with kNifMessage).
  uint32_t callback_message = 0;
  // With kNifIcon.
  QIcon icon;
  // With kNifTip; longer tips are cut to kMaxTipLength characters.
  QString tip;
};

class NotificationArea {
 public:
  // Receives the callback message with the icon id as `w_param` and the mouse message as
  // `l_param`.
  using MessageSink = std::function<void(uint32_t message, uint32_t w_param, uint32_t l_param)>;

  virtual ~NotificationArea() = default;

  // Adds, modifies or deletes the icon; false when the platform did not do it (modifying or
  // deleting an icon that is not there, or adding where there is no notification area).
  virtual bool Notify(NotifyIconMessage message, const NotifyIconData& data) = 0;

  // Sets or, with an empty sink, clears the receiver of the icon's callback messages. Messages
  // go to it only while the icon is shown and was added with kNifMessage.
  virtual void SetMessageSink(MessageSink sink) = 0;
};

// `tip` cut to the kMaxTipLength characters that the platform shows.
QString ShownTip(const QString& tip);

}  // namespace platform
