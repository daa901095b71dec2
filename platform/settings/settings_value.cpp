#include "platform/settings/settings_value.h"

namespace platform {

SettingsValue StringValue(std::string_view text) {
  SettingsValue value{ValueType::kString, std::string(text)};
  value.data.push_back('\0');
  return value;
}

std::optional<std::string> StringText(const SettingsValue& value) {
  if (value.type != ValueType::kString && value.type != ValueType::kExpandString) {
    return std::nullopt;
  }
  if (value.data.empty()) {
    return std::nullopt;
  }
  std::string text = value.data;
  if (text.back() == '\0') {
    text.pop_back();
  }
  return text;
}

}  // namespace platform
