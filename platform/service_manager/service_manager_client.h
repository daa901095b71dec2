// What the configuration program asks of the service manager: that a service stop, or start, by the
// name the manager knows it by. Neither request waits for the service to change state.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class ServiceManagerClient {
 public:
  virtual ~ServiceManagerClient() = default;

  // 0 when the manager took the request, else the manager's error code.
  virtual int32_t StopService(const std::string& service_name) = 0;
  virtual int32_t StartService(const std::string& service_name) = 0;
};

// The systemd user manager through its client: "systemctl --user --no-block stop|start" of the
// service's unit (UnitName), run directly, no shell. The result is systemctl's exit status,
// kSystemctlDidNotRun when it could not run, and kServiceNameUnfit, without running anything, for
// a name that names no unit.
class SystemctlServiceManagerClient : public ServiceManagerClient {
 public:
  static constexpr int32_t kServiceNameUnfit = -2;

  // SYSTEMCTL is a path or a name on PATH; by default the one the environment names.
  explicit SystemctlServiceManagerClient(std::string systemctl);
  SystemctlServiceManagerClient();

  int32_t StopService(const std::string& service_name) override;
  int32_t StartService(const std::string& service_name) override;

 private:
  int32_t Request(const char* verb, const std::string& service_name) const;

  std::string systemctl_;
};

}  // namespace platform
