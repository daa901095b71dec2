// The user's own configuration folder, where the settings store and the user's service units live.
#pragma once

#include <filesystem>

namespace platform {

// $XDG_CONFIG_HOME, or ~/.config when it is not set, as Qt finds it; a relative XDG_CONFIG_HOME,
// which the XDG rules say to ignore, counts as not set.
std::filesystem::path UserConfigFolder();

}  // namespace platform
