#include "service/dravost/service_start_up.h"

#include "service/dravost/service.h"

namespace dravost {

std::optional<int> ServiceStartUp(Service& window, const std::string& arguments) {
  if (std::optional<int> exit_code = window.Load(arguments)) {
    return exit_code;
  }
  window.Activate();
  return std::nullopt;
}

}  // namespace dravost
