#include "platform/service_manager/service_settings.h"

#include <cstdio>
#include <optional>

#include "platform/settings/settings_key_path.h"

namespace platform {

ServiceSettings::ServiceSettings(std::filesystem::path store_file, std::string service_key)
    : store_(std::move(store_file)), service_key_(std::move(service_key)) {}

std::optional<std::string> ServiceSettings::SectionKey(const std::string& section) const {
  if (section.empty() || section.find(kKeySeparator) != std::string::npos) {
    return std::nullopt;
  }
  return service_key_ + kKeySeparator + section;
}

std::string ServiceSettings::Get(const std::string& section, const std::string& value_name,
                                 const std::string& default_text) {
  std::string failure;
  return Read(section, value_name, default_text, failure).value_or(default_text);
}

std::optional<std::string> ServiceSettings::Read(const std::string& section,
                                                 const std::string& value_name,
                                                 const std::string& default_text,
                                                 std::string& failure) {
  std::optional<std::string> key = SectionKey(section);
  if (!key) {
    return default_text;
  }
  SettingsValue value;
  const SettingsStatus status = store_.GetValue(*key, value_name, value);
  if (IsStoreFailure(status)) {
    failure = store_.LastFailure();
    return std::nullopt;
  }
  if (status != SettingsStatus::kOk) {
    return default_text;
  }
  return StringText(value).value_or(default_text);
}

void ServiceSettings::Save(const std::string& section, const std::string& value_name,
                           const std::string& value) {
  std::optional<std::string> key = SectionKey(section);
  SettingsStatus status = SettingsStatus::kBadName;
  if (key) {
    status = store_.CreateKey(*key);
  }
  if (status == SettingsStatus::kOk) {
    status = store_.SetValue(*key, value_name, StringValue(value));
  }
  if (status != SettingsStatus::kOk) {
    const std::string reason =
        IsStoreFailure(status) ? store_.LastFailure() : "a name the store cannot hold";
    std::fprintf(stderr, "service: cannot save \"%s\" of section \"%s\" (error %d: %s)\n",
                 value_name.c_str(), section.c_str(), static_cast<int>(status), reason.c_str());
  }
}

}  // namespace platform
