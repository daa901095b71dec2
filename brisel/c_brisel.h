#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/notification_area/notification_area.h"
#include "platform/property_bag/picture.h"
#include "platform/property_bag/property_bag.h"
#include "platform/property_bag/user_control_host.h"

namespace brisel {

// The message that carries the mouse activity on the icon to the control's window procedure.
inline constexpr uint32_t kTrayCallbackMessage = 0x465;

// The tray icon control: while InTray is True (and the host runs), one icon with a tool tip in
// the notification area, whose mouse messages become the four Mouse events. On its host form it
// is a small raised square of fixed size that shows the control's own picture. Each instance has
// its own icon; any number of them may be in the notification area at once. Everything runs on
// the host's user-interface thread.
class cBrisel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(platform::Picture TrayIcon READ TrayIcon WRITE SetTrayIcon)
  // The control's text property.
  Q_PROPERTY(QString TrayTip READ TrayTip WRITE SetTrayTip USER true)
  Q_PROPERTY(bool InTray READ InTray WRITE SetInTray)

 public:
  // At run time, in the desktop session's notification area, telling no host of its changes.
  explicit cBrisel(QWidget* parent = nullptr);
  cBrisel(platform::UserControlHost host, std::unique_ptr<platform::NotificationArea> area,
          QWidget* parent = nullptr);
  // Takes the icon out of the notification area.
  ~cBrisel() override;

  platform::Picture TrayIcon() const { return icon_; }
  // Takes icon pictures only; anything else (a bitmap, no picture) is ignored without a notice.
  void SetTrayIcon(const platform::Picture& picture);

  QString TrayTip() const { return tip_; }
  // The notification area shows the first 63 characters.
  void SetTrayTip(const QString& text);

  bool InTray() const { return in_tray_; }
  // True shows the icon, but only at run time: while the host is designed the value is only kept.
  void SetInTray(bool value);

  // The control's own picture, shown on its face; an icon, the default TrayIcon.
  platform::Picture Picture() const { return picture_; }

  // A new instance on a form.
  void InitProperties();
  // Loaded from the host's form storage: "InTray", then "TrayIcon", then "TrayTip".
  void ReadProperties(const platform::PropertyBag& bag);
  // Saved to the host's form storage, always all three.
  void WriteProperties(platform::PropertyBag& bag) const;

 signals:
  void MouseMove(qint32 id);
  void MouseDown(qint16 button, qint32 id);
  void MouseUp(qint16 button, qint32 id);
  void MouseDblClick(qint16 button, qint32 id);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void AddTrayIcon(uint32_t id, const QString& tip, const platform::Picture& icon);
  void RemoveTrayIcon(uint32_t id);
  // Removes the icon and unhooks the control's window.
  void LeaveTray();
  void TrayWindowProc(uint32_t message, uint32_t w_param, uint32_t l_param);
  void RaiseTrayMouseEvent(uint32_t mouse_message, uint32_t id);

  platform::UserControlHost host_;
  std::unique_ptr<platform::NotificationArea> area_;
  bool in_tray_ = false;
  const uint32_t icon_id_ = 0;
  QString tip_;
  platform::Picture icon_;
  platform::Picture picture_;
  bool added_ = false;
};

}  // namespace brisel
