#include "platform/service_manager/service_manager_client.h"

#include <optional>

#include "platform/service_manager/systemctl.h"
#include "platform/service_manager/unit_file.h"

namespace platform {

SystemctlServiceManagerClient::SystemctlServiceManagerClient(std::string systemctl)
    : systemctl_(std::move(systemctl)) {}

SystemctlServiceManagerClient::SystemctlServiceManagerClient()
    : SystemctlServiceManagerClient(SystemctlFromEnvironment()) {}

int32_t SystemctlServiceManagerClient::StopService(const std::string& service_name) {
  return Request("stop", service_name);
}

int32_t SystemctlServiceManagerClient::StartService(const std::string& service_name) {
  return Request("start", service_name);
}

int32_t SystemctlServiceManagerClient::Request(const char* verb,
                                               const std::string& service_name) const {
  const std::optional<std::string> unit = UnitName(service_name);
  if (!unit) {
    return kServiceNameUnfit;
  }
  return SystemctlStatus(systemctl_, {"--user", "--no-block", verb, QString::fromStdString(*unit)});
}

}  // namespace platform
