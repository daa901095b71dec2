#include "service/dravost/service_start_up.h"

#include "service/dravost/service.h"

namespace dravost {

std::optional<int> ServiceStartUp(Service& window, const std::string& arguments) {
  if (std::optional<int> exit_code = window.Load(arguments)) {
    return exit_code;
  }
  // Stopped during the load step: the event loop, which would end the program, is not running
  // yet.
  if (window.UnloadAllowed()) {
    return 0;
  }
  window.Activate();
  return std::nullopt;
}

}  // namespace dravost
