// systemd's own check of a user unit file, `systemd-analyze verify --user`, run in a runtime folder
// of its own so that it needs no user manager: what the manager would make of a unit that a test
// wrote.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvant::testing {

struct UnitVerdict {
  bool accepted;
  std::string said;  // what systemd-analyze wrote
};

// Nothing when systemd-analyze is not installed.
std::optional<UnitVerdict> VerifyUserUnit(const std::filesystem::path& unit_file);

}  // namespace quorvant::testing
