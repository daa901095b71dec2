// The load step of the Service window and "ReLoad Configuration", which reads the models'
// settings again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "keyboards/frames/key_code_number.h"
#include "keyboards/settings_layout/com_port.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "service/dravost/command_line.h"
#include "service/dravost/service.h"
#include "service/dravost/settings_numbers.h"

namespace dravost {

namespace {

std::string Section(int model) {
  return std::string(keyboards::ModelSubkey[static_cast<std::size_t>(model - 1)]);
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

std::optional<int> Service::Load(const std::string& arguments) {
  UnloadAllowed_ = 0;
  SetServiceProperties();
  if (std::optional<int> exit_code = ActOnCommandLine(arguments)) {
    return exit_code;
  }
  if (ReadModelSettings()) {
    WriteFirstStartSettings();
  }
  LoadAppSettings();
  parts_.ports.OpenKeyboardPorts();
  return std::nullopt;
}

void Service::SetServiceProperties() {
  platform::ServiceControl& control = parts_.service_control;
  control.SetDisplayName(kDisplayName);
  control.SetProperty(6, true);
  control.SetServiceName(std::string(keyboards::kServiceName));
  control.SetProperty(11, int32_t{2});
  control.SetProperty(2, int32_t{2});
  control.SetProperty(3, std::string());
  control.SetProperty(4, TextList({"System Reserved", "port", "Keyboard port"}));
}

std::optional<int> Service::ActOnCommandLine(const std::string& arguments) {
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

bool Service::ReadModelSettings() {
  platform::ServiceControl& control = parts_.service_control;
  for (int model = 1; model <= kModelCount; ++model) {
    const std::string com = control.GetSetting(Section(model), std::string(keyboards::kComValue),
                                               std::string(keyboards::kDravostComDefault));
    parts_.ports.SetPortOfModel(model, keyboards::PortFromComText(com));
  }
  std::array<std::string, kModelCount> fnames;
  for (int model = 1; model <= kModelCount; ++model) {
    fnames[model - 1] = control.GetSetting(Section(model), std::string(keyboards::kFnameValue),
                                           std::string(keyboards::kDravostFnameDefault));
  }
  bool all_empty = true;
  for (int model = 1; model <= kModelCount; ++model) {
    const std::string& fname = fnames[model - 1];
    all_empty = all_empty && fname.empty();
    if (keyboards::TrimBlanks(fname).empty()) {
      continue;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(fname, error) || !std::ifstream(fname)) {
      std::fprintf(
          stderr, "dravost: the key map %s of %s cannot be read; that keyboard's keys do nothing\n",
          fname.c_str(), Section(model).c_str());
    }
    parts_.dispatch.LoadKeyMap(fname, model);
  }
  return all_empty;
}

void Service::WriteFirstStartSettings() {
  platform::ServiceControl& control = parts_.service_control;
  for (int model = 1; model <= kModelCount; ++model) {
    control.SaveSetting(Section(model), std::string(keyboards::kFnameValue),
                        std::string(keyboards::kFirstStartFname));
  }
  for (int model = 1; model <= kModelCount; ++model) {
    control.SaveSetting(Section(model), std::string(keyboards::kComValue),
                        std::string(keyboards::kFirstStartCom));
  }
}

// A changed port takes effect at the next start: no port is closed or opened here.
void Service::Command2_Click() {
  ReadModelSettings();
  parts_.service_control.Install();
}

}  // namespace dravost
