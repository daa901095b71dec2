// How Velmora finds the keyboard service's process and asks the service manager to stop or start
// the service, which holds the keyboard's port while it runs. Failures are not reported: the
// program goes on as if the request had been taken.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/process_list/process_list.h"
#include "platform/service_manager/service_manager_client.h"

namespace velmora {

// The service's program: "Dravost.exe" where the system was first made.
inline constexpr std::string_view kServiceProcessName = "dravost";

class KeyboardServiceControl {
 public:
  KeyboardServiceControl(platform::ProcessList& processes, platform::ServiceManagerClient& manager);

  // True when a process of this user runs whose executable name ends with NAME, letters compared
  // without regard to case; false when no snapshot can be taken. The service that Velmora stops
  // and starts is the user's own unit, so other users' processes do not count.
  bool IsProcessRunning(std::string_view name);

  // Ask the manager to stop, or to start, the service "QVTDRAVOST" and do not wait: 0 when the
  // request was taken, else the manager's error code.
  int32_t StopKeyboardService();
  int32_t StartKeyboardService();

 private:
  platform::ProcessList& processes_;
  platform::ServiceManagerClient& manager_;
};

}  // namespace velmora
