// The load step and "ReLoad Configuration", which reads the models' settings again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "keyboards/frames/key_code_number.h"
#include "keyboards/models/keyboard_models.h"
#include "keyboards/settings_layout/com_port.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "service/dravost/command_line.h"
#include "service/dravost/service_core.h"
#include "service/dravost/settings_numbers.h"

namespace dravost {

namespace {

std::string Section(int model) {
  return std::string(keyboards::ServiceModel(model)->section);
}

// The list of texts of the service's text-list property: each text followed by a zero character,
// and one more at the end.
std::string TextList(std::initializer_list<std::string_view> texts) {
  std::string list;
  for (std::string_view text : texts) {
    list.append(text).push_back('\0');
  }
  list.push_back('\0');
  return list;
}

}  // namespace

std::optional<int> ServiceCore::Load(const std::string& arguments) {
  StepUnderWay step(*this);
  SetServiceProperties();
  if (std::optional<int> exit_code = ActOnCommandLine(arguments)) {
    return exit_code;
  }
  if (ReadModelSettings()) {
    WriteFirstStartSettings();
  }
  LoadAppSettings();
  // Settings read in part would open some keyboards now, others later and some on port 0.
  if (!unread_reason_.empty()) {
    store_retry_timer_->start();
    return std::nullopt;
  }
  parts_.ports.OpenKeyboardPorts([this] { return stop_requested_; });
  return std::nullopt;
}

// Every setting is read again, as a store let go between two reads gives some and not others; the
// mail settings only while the user has not set them. Nothing is written until all have been
// read, and then only what the start writes.
void ServiceCore::RetryLoad() {
  StepUnderWay step(*this);
  unread_reason_.clear();
  const bool first_start = ReadModelSettings();
  if (!mail_taken_) {
    LoadAppSettings();
  }
  if (!unread_reason_.empty()) {
    return;
  }
  store_retry_timer_->stop();
  std::fprintf(stderr, "dravost: the settings store can be read now; the service loads them\n");
  if (first_start) {
    WriteFirstStartSettings();
  }
  parts_.ports.OpenKeyboardPorts([this] { return stop_requested_; });
  if (stop_requested_) {
    return;
  }
  if (poll_timer_->IsActive()) {
    StartPolling();
  }
  if (!mail_taken_) {
    if (MailFormLoaded()) {
      mail_form_->Load();
    }
    ScheduleMailChecks();
  }
}

void ServiceCore::SetServiceProperties() {
  platform::ServiceControl& control = parts_.service_control;
  control.SetDisplayName(kDisplayName);
  control.SetProperty(6, true);
  control.SetServiceName(std::string(keyboards::kServiceName));
  control.SetProperty(11, int32_t{2});
  control.SetProperty(2, int32_t{2});
  control.SetProperty(3, std::string());
  control.SetProperty(4, TextList({"System Reserved", "port", "Keyboard port"}));
}

std::optional<int> ServiceCore::ActOnCommandLine(const std::string& arguments) {
  platform::ServiceControl& control = parts_.service_control;
  platform::MessageBox& box = parts_.message_box;
  switch (ParseCommandLine(arguments)) {
    case CommandLineSwitch::kInstall: {
      const bool installed = control.Install();
      if (installed) {
        box.Show("Keyboard Service Installed Successfully", platform::MessageBoxButtons::kOk);
        control.Start();
      } else {
        box.Show("Keyboard Service Failed to Installed", platform::MessageBoxButtons::kOk);
      }
      return installed ? 0 : 1;
    }
    case CommandLineSwitch::kUninstall: {
      const bool removed = control.Uninstall();
      box.Show(removed ? "Keyboard Service Uninstalled Successfully"
                       : "Keyboard Service Failed to Uninstalled",
               platform::MessageBoxButtons::kOk);
      return removed ? 0 : 1;
    }
    case CommandLineSwitch::kStop:
      control.Stop();
      return 0;
    case CommandLineSwitch::kStart:
      control.Start();
      return std::nullopt;
  }
  return std::nullopt;
}

// Once a read has failed, the store is held or broken, and each read after it in the same pass
// would wait for it in vain.
std::optional<std::string> ServiceCore::ReadSetting(std::string_view section, std::string_view name,
                                                    std::string_view default_text) {
  if (!unread_reason_.empty()) {
    return std::nullopt;
  }
  std::string failure;
  std::optional<std::string> text = parts_.service_control.ReadSetting(
      std::string(section), std::string(name), std::string(default_text), failure);
  if (!text) {
    unread_reason_ = failure.empty() ? "no reason given" : failure;
  }
  return text;
}

void ServiceCore::ReportUnreadSettings() {
  if (unread_reason_.empty() || unread_reported_) {
    return;
  }
  unread_reported_ = true;
  std::fprintf(stderr,
               "dravost: the settings store cannot be read (%s); the settings it could not give "
               "are left as they are stored and not written\n",
               unread_reason_.c_str());
}

// A port or key map that could not be read stays as it was: none at the start, the last one read
// at a reload. Nothing is written over settings the store could not give, so the first start is
// only taken for one when every setting was read.
bool ServiceCore::ReadModelSettings() {
  bool first_start = true;
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    if (std::optional<std::string> com =
            ReadSetting(Section(model), keyboards::kComValue, keyboards::kDravostComDefault)) {
      parts_.ports.SetPortOfModel(model, keyboards::PortFromComText(*com));
    } else {
      first_start = false;
    }
  }
  std::array<std::optional<std::string>, keyboards::kModelCount> fnames;
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    fnames[model - 1] =
        ReadSetting(Section(model), keyboards::kFnameValue, keyboards::kDravostFnameDefault);
  }
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    const std::optional<std::string>& fname = fnames[model - 1];
    first_start = first_start && fname && fname->empty();
    if (!fname || keyboards::TrimBlanks(*fname).empty()) {
      continue;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(*fname, error) || !std::ifstream(*fname)) {
      std::fprintf(
          stderr, "dravost: the key map %s of %s cannot be read; that keyboard's keys do nothing\n",
          fname->c_str(), Section(model).c_str());
    }
    parts_.dispatch.LoadKeyMap(*fname, model);
  }
  ReportUnreadSettings();
  return first_start;
}

void ServiceCore::WriteFirstStartSettings() {
  platform::ServiceControl& control = parts_.service_control;
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    control.SaveSetting(Section(model), std::string(keyboards::kFnameValue),
                        std::string(keyboards::kFirstStartFname));
  }
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    control.SaveSetting(Section(model), std::string(keyboards::kComValue),
                        std::string(keyboards::kFirstStartCom));
  }
}

// A model may have moved to another port: the polling timer's check takes the ports afresh, so that
// bytes on a port that no model reads any more do not bring every tick.
void ServiceCore::ReloadConfiguration() {
  unread_reason_.clear();
  ReadModelSettings();
  if (poll_timer_->IsActive()) {
    StartPolling();
  }
  parts_.service_control.Install();
}

}  // namespace dravost
