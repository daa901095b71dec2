// Service: the keyboard service's main window. Its load step sets up the service control, acts on
// the command line, reads the keyboards' settings, loads their key maps and the mail settings and
// opens the keyboards' ports; its activate step hides it and starts the polling and minute timers.
// It refuses to close until "Stop Service" (or the manager's stop request) has stopped everything.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_protection/data_protection.h"
#include "platform/keyboard/keyboard_input.h"
#include "platform/message_box/message_box.h"
#include "platform/service_manager/service_control.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/keyboard_ports/keyboard_ports.h"
#include "service/polling_loop/polling_loop.h"
#include "service/polling_loop/service_window_control.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace brisel {
class cBrisel;
}

namespace dravost {

class frmSample;

// What the window works with; it owns none of it.
struct ServiceParts {
  platform::ServiceControl& service_control;
  platform::MessageBox& message_box;
  KeyboardPorts& ports;
  KeyDispatch& dispatch;
  platform::KeyboardInput& keyboard_input;
  platform::DataProtection& protection;
};

// The mail settings, as the settings store holds them (Windows-1252 texts).
struct MailSettings {
  std::string MailServer;
  std::string MailUser;
  std::string MailPassword;
  std::string MailDelay;
  uint8_t MailSound = 0;
};

class Service : public QWidget, public ServiceWindowControl {
  Q_OBJECT

 public:
  static constexpr char kDisplayName[] = "Quorvant Serial Keyboard Service v3.00";
  static constexpr char kTrayTip[] = "Keyboard Service Version 1.02";
  static constexpr int kMinuteMilliseconds = 60000;

  explicit Service(ServiceParts parts, QWidget* parent = nullptr);
  ~Service() override;

  // The load step. ARGUMENTS is the whole command-line text after the program's name. Gives the
  // program's exit code when a command-line switch ended the program, nothing when it runs on.
  std::optional<int> Load(const std::string& arguments);

  // The activate step: places, minimises and hides the window and starts the timers. It runs when
  // the window is first shown; showing the window again later leaves it shown.
  void Activate();

  void LoadAppSettings();
  void SaveAppSettings();

  MailSettings& Mail() { return mail_; }
  KeyboardPorts& Ports() { return parts_.ports; }

  // The mail settings window, loaded (hidden) when it is not loaded.
  frmSample& Sample();
  bool SampleLoaded() const { return !sample_.isNull(); }

  bool UnloadAllowed() const { return UnloadAllowed_ != 0; }

  // The Insert key hides the window; the Insert key and the tray icon show it in its normal state.
  void Hide() override;
  void ShowNormal() override;

 public slots:
  void MinuteTick();

 signals:
  // The window has let itself close: the program ends.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void SetServiceProperties();
  std::optional<int> ActOnCommandLine(const std::string& arguments);
  // Reads "COM" and "FNAME" of the four models and loads the key maps that are named; gives
  // whether this is the first start: every one of them read, and all four "FNAME" texts exactly
  // empty.
  bool ReadModelSettings();
  // A setting as stored, or DEFAULT_TEXT when it is missing; nothing when the settings store
  // could not be read, whose reason is kept for ReportUnreadSettings.
  std::optional<std::string> ReadSetting(std::string_view section, std::string_view name,
                                         std::string_view default_text);
  // Logs, once in the program's life, that the store could not be read, before anything is
  // decided on what was read.
  void ReportUnreadSettings();
  void WriteFirstStartSettings();
  // Stops the timers, closes the keyboards' ports and the mail settings window (which saves the
  // mail settings) and closes this window, which ends the program.
  void StopEverything();
  void OnStopRequested();

  ServiceParts parts_;
  MailSettings mail_;
  // The mail settings that could not be read at load; they hold their defaults.
  std::vector<std::string_view> unread_mail_;
  std::string unread_reason_;
  bool unread_reported_ = false;
  uint8_t UnloadAllowed_ = 0;
  int MinuteCount_ = 0;
  bool activated_ = false;
  QPointer<frmSample> sample_;
  PollingLoop polling_loop_;

  QTimer* timMinutes;
  QPushButton* Command3;
  QTimer* Timer1;
  QPushButton* Command4;
  QPushButton* Command2;
  QPushButton* Command1;
  brisel::cBrisel* brisel;
  QLabel* Label1;
  QFrame* Shape1;
};

}  // namespace dravost
