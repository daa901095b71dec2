// Expansion of the environment-variable references of an expandable string value.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Replaces each reference %NAME% by the value of the environment variable NAME. A reference to a
// variable that is not set, and a "%" without a closing one, stay as they are.
std::string ExpandEnvironmentStrings(std::string_view text);

}  // namespace platform
