// The host's routing of keys to a user control's AccessKeyPress.
#pragma once

#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/property_bag/user_control_host.h"

namespace platform {

// Raises the control's AccessKeyPress for Alt with one of its access keys pressed anywhere in the
// control's window, for Enter (13) when the host has made the control its default button and for
// Esc (27) when it is the cancel button. A disabled or hidden control gets none of them; Enter
// and Esc reach it only when the widget that has the focus leaves them unhandled.
class AccessKeyRouter : public QObject {
 public:
  using Handler = std::function<void(int key_ascii)>;

  AccessKeyRouter(QWidget& control, UserControlHost host, Handler on_access_key);

  // The control's access keys (AccessKeys): each character is one key, "" for none.
  void SetAccessKeys(const QString& keys);
  QString AccessKeys() const { return keys_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchWindow();
  bool CanTakeKeys() const;

  QWidget& control_;
  UserControlHost host_;
  Handler on_access_key_;
  QString keys_;
  std::vector<std::unique_ptr<QShortcut>> shortcuts_;
  QPointer<QWidget> window_;
};

}  // namespace platform
