// The keyboard service without its windows.
//
// It holds the service control, the keyboards' ports, the key dispatch and the polling loop with
// its timer, the mail settings with the mail settings form and the minute timer of the timed mail
// checks. It runs the load step, the activate step's timers, "ReLoad Configuration" and the stop.
// The Service window and frmSample are views over it; the polling loop's Insert toggle reaches the
// Service window through the signals below.
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_protection/data_protection.h"
#include "platform/keyboard/keyboard_input.h"
#include "platform/message_box/message_box.h"
#include "platform/service_manager/service_control.h"
#include "service/dravost/mail_settings.h"
#include "service/dravost/mail_settings_form.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/keyboard_ports/keyboard_ports.h"
#include "service/polling_loop/poll_timer.h"
#include "service/polling_loop/polling_loop.h"
#include "service/polling_loop/service_window_control.h"

class QTimer;

namespace dravost {

// What the service works with; it owns none of it.
struct ServiceParts {
  platform::ServiceControl& service_control;
  platform::MessageBox& message_box;
  KeyboardPorts& ports;
  KeyDispatch& dispatch;
  platform::KeyboardInput& keyboard_input;
  platform::DataProtection& protection;
};

class ServiceCore : public QObject, private ServiceWindowControl {
  Q_OBJECT

 public:
  static constexpr char kDisplayName[] = "Quorvant Serial Keyboard Service v3.00";
  static constexpr int kMinuteMilliseconds = 60000;
  // How often the settings store that could not be read at the start is read again, and how often
  // a keyboard's port is opened again once its line hung up.
  static constexpr std::chrono::milliseconds kRetryInterval{3000};

  // Tests make RETRY_INTERVAL short.
  explicit ServiceCore(ServiceParts parts,
                       std::chrono::milliseconds retry_interval = kRetryInterval);
  ~ServiceCore() override;

  // The load step: the service control's properties, the command line (ARGUMENTS, the whole text
  // after the program's name), the keyboards' settings and key maps, the mail settings and the
  // ports. Gives the program's exit code when a command-line switch ended the program, nothing
  // when it runs on. When the settings store cannot be read, no port is opened yet: the store is
  // read again every retry interval, and once it reads whole the load goes on as at the start.
  std::optional<int> Load(const std::string& arguments);

  // The activate step's timers: polling every 1 ms, and the mail checks' schedule.
  void Activate();

  // "ReLoad Configuration": the keyboards' ports and key maps read again, and the service
  // installed again. A changed port takes effect at the next start: no port is closed or opened.
  void ReloadConfiguration();

  // "Stop Service": asks, and when the answer is Yes asks the manager to stop the service and
  // stops everything.
  void StopService();

  // The double click on the service window: says "UNINSTALLED" and uninstalls; the service runs on.
  void Uninstall();

  void LoadAppSettings();
  void SaveAppSettings();

  // The timed mail check, every minute while the minute timer runs.
  void MinuteTick();

  MailSettings& Mail() { return mail_; }
  const PollingLoop& Polling() const { return polling_loop_; }

  // The mail settings form, loaded when it is not loaded.
  MailSettingsForm& MailForm();
  bool MailFormLoaded() const { return !mail_form_.isNull(); }

 signals:
  // The Insert key's toggle: the service window hides, or shows itself in its normal state.
  void HideWindowRequested();
  void ShowWindowRequested();
  // Everything has stopped: the ports are closed and the mail settings saved; the service window
  // may close, which ends the program.
  void Stopped();

 private:
  void Hide() override { emit HideWindowRequested(); }
  void ShowNormal() override { emit ShowWindowRequested(); }

  // The minute timer runs, with a first mail check now, while the mail settings form has a server;
  // at the activate step and whenever "Set" takes the mail settings.
  void ScheduleMailChecks();
  void SetServiceProperties();
  std::optional<int> ActOnCommandLine(const std::string& arguments);
  // Reads "COM" and "FNAME" of every model and loads the key maps that are named; gives
  // whether this is the first start: every one of them read, and every "FNAME" text exactly empty.
  bool ReadModelSettings();
  // A setting as stored, or DEFAULT_TEXT when it is missing; nothing when the settings store
  // could not be read, whose reason is kept for ReportUnreadSettings, nor by any read after it in
  // the same pass.
  std::optional<std::string> ReadSetting(std::string_view section, std::string_view name,
                                         std::string_view default_text);
  // Logs, once in the program's life, that the store could not be read, before anything is
  // decided on what was read.
  void ReportUnreadSettings();
  void WriteFirstStartSettings();
  // The manager's stop request, which may come at any moment: while the load step, "Stop Service"
  // or the double click has a box open too. That box is answered by its default, and everything
  // stops once the step in hand has ended; at once when none is under way. The manager is
  // stopping the service already, so it is not asked to again.
  void OnStopRequested();
  // Stops the timers, closes the keyboards' ports and unloads the mail settings form, which saves
  // the mail settings. Once only: the service does not start again.
  void StopEverything();
  // Starts the polling timer, again where it runs, with a check of the ports read now.
  void StartPolling();
  // The load step's settings and ports once the store reads again.
  void RetryLoad();
  // Opens again the ports of the keyboards whose line hung up, and stops trying once all are back.
  void ReopenGonePorts();

  // Marks a step that may ask the user; the stop requested meanwhile follows its end.
  class StepUnderWay {
   public:
    explicit StepUnderWay(ServiceCore& core) : core_(core) { ++core_.steps_under_way_; }
    ~StepUnderWay();
    StepUnderWay(const StepUnderWay&) = delete;
    StepUnderWay& operator=(const StepUnderWay&) = delete;

   private:
    ServiceCore& core_;
  };

  ServiceParts parts_;
  MailSettings mail_;
  // The mail settings that could not be read at load; they hold their defaults.
  std::vector<std::string_view> unread_mail_;
  // Why the store could not be read in the pass of reads under way (the load step, a retry of it,
  // a reload); empty while every read has worked.
  std::string unread_reason_;
  bool unread_reported_ = false;
  // The user has set the mail settings with "Set": a store read later does not take their place.
  bool mail_taken_ = false;
  int MinuteCount_ = 0;
  int steps_under_way_ = 0;
  bool stop_requested_ = false;
  bool stopped_ = false;
  QPointer<MailSettingsForm> mail_form_;
  PollingLoop polling_loop_;
  // A key state may have changed since the last tick began: set by the keyboard input's notices,
  // read on the polling timer's thread.
  std::atomic<bool> key_news_{true};
  PollTimer* poll_timer_;
  QTimer* minute_timer_;
  QTimer* store_retry_timer_;
  QTimer* port_retry_timer_;
};

}  // namespace dravost
