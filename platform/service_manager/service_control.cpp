#include "platform/service_manager/service_control.h"

namespace platform {

ServiceControl::ServiceControl(std::filesystem::path store_file, std::string service_key,
                               QObject* parent)
    : QObject(parent), settings_(std::move(store_file), std::move(service_key)) {}

void ServiceControl::SetProperty(int dispatch_id, ServicePropertyValue value) {
  properties_[dispatch_id] = std::move(value);
}

const ServicePropertyValue* ServiceControl::Property(int dispatch_id) const {
  auto found = properties_.find(dispatch_id);
  return found == properties_.end() ? nullptr : &found->second;
}

void ServiceControl::SaveSetting(const std::string& section, const std::string& value_name,
                                 const std::string& value) {
  settings_.Save(section, value_name, value);
}

std::string ServiceControl::GetSetting(const std::string& section, const std::string& value_name,
                                       const std::string& default_text) {
  return settings_.Get(section, value_name, default_text);
}

std::optional<std::string> ServiceControl::ReadSetting(const std::string& section,
                                                       const std::string& value_name,
                                                       const std::string& default_text,
                                                       std::string& failure) {
  return settings_.Read(section, value_name, default_text, failure);
}

}  // namespace platform
