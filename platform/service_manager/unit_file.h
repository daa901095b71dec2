// The systemd user unit that registers the keyboard service: where it lives, its name and its text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The folder of the user's own units: systemd/user in the user's configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config).
std::filesystem::path UserUnitFolder();

// The unit of the service SERVICE_NAME: "QVTDRAVOST" is "qvtdravost.service". Nothing when the
// name is empty or holds more than letters, digits, '-', '_' and '.'.
std::optional<std::string> UnitName(const std::string& service_name);

// The unit text that runs PROGRAM, with no arguments, as a service that reports when it is ready
// and belongs to the user's graphical session, listed as DISPLAY_NAME. Nothing when PROGRAM is not
// an absolute path, or holds what systemd cannot run: a quote, an apostrophe, a backslash, a
// control character or bytes that are not UTF-8.
std::optional<std::string> UnitFileText(const std::string& display_name,
                                        const std::filesystem::path& program);

}  // namespace platform
