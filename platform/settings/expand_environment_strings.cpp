#include "platform/settings/expand_environment_strings.h"

#include <cstdlib>

namespace platform {

std::string ExpandEnvironmentStrings(std::string_view text) {
  std::string expanded;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('%', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    if (close == std::string_view::npos) {
      break;
    }
    expanded.append(text.substr(at, open - at));
    const std::string name(text.substr(open + 1, close - open - 1));
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    if (value == nullptr) {
      // Unknown: keep "%NAME" and let the closing "%" open the next reference.
      expanded.append(text.substr(open, close - open));
      at = close;
    } else {
      expanded.append(value);
      at = close + 1;
    }
  }
  expanded.append(text.substr(at));
  return expanded;
}

}  // namespace platform
