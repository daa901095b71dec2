#include "config/service_control/keyboard_service_control.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "keyboards/settings_layout/settings_layout.h"

namespace velmora {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

}  // namespace

KeyboardServiceControl::KeyboardServiceControl(platform::ProcessList& processes,
                                               platform::ServiceManagerClient& manager)
    : processes_(processes), manager_(manager) {}

bool KeyboardServiceControl::IsProcessRunning(std::string_view name) {
  const std::optional<std::vector<std::string>> names = processes_.ExecutableNames();
  if (!names) {
    return false;
  }
  const std::string wanted = Lower(name);
  return std::any_of(names->begin(), names->end(),
                     [&](const std::string& process) { return Lower(process).ends_with(wanted); });
}

int32_t KeyboardServiceControl::StopKeyboardService() {
  return manager_.StopService(std::string(keyboards::kServiceName));
}

int32_t KeyboardServiceControl::StartKeyboardService() {
  return manager_.StartService(std::string(keyboards::kServiceName));
}

}  // namespace velmora
