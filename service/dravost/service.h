// Service: the keyboard service's main window, a view over the service's core. Its load step runs
// the core's; its activate step places, minimises and hides it and starts the core's timers. It
// refuses to close until the core has stopped everything ("Stop Service" or the manager's stop
// request). Its buttons and the tray icon keep the names the window gave them, as object names.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "service/dravost/service_core.h"

class QFrame;
class QLabel;
class QPushButton;

namespace brisel {
class cBrisel;
}

namespace dravost {

class frmSample;

class Service : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kTrayTip[] = "Keyboard Service Version 1.02";

  explicit Service(ServiceCore& core, QWidget* parent = nullptr);
  ~Service() override;

  // The load step. ARGUMENTS is the whole command-line text after the program's name. Gives the
  // program's exit code when a command-line switch ended the program, nothing when it runs on.
  std::optional<int> Load(const std::string& arguments);

  // The activate step. It runs when the window is first shown; showing the window again later
  // leaves it shown.
  void Activate();

  bool UnloadAllowed() const { return UnloadAllowed_ != 0; }

  // The Insert key hides the window; the Insert key and the tray icon show it in its normal state.
  void ShowNormal();

 signals:
  // The window has let itself close: the program ends.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // "Email": shows the mail settings window over the core's mail settings form.
  void ShowMailSettings();
  void OnStopped();

  ServiceCore& core_;
  uint8_t UnloadAllowed_ = 0;
  bool activated_ = false;
  QPointer<frmSample> mail_window_;
  QPushButton* email_button_;
  QPushButton* minimize_button_;
  QPushButton* reload_button_;
  QPushButton* stop_button_;
  brisel::cBrisel* tray_;
  QLabel* title_label_;
  QFrame* shape_;
};

}  // namespace dravost
