// The service manager's command-line client, started directly with its arguments (no shell runs).
#pragma once

#include <QStringList>
#include <string>

namespace platform {

// Runs PROGRAM (a path, or a name looked up on PATH) with ARGUMENTS and waits for it; true when it
// ran and exited with 0. Its output goes to ours; a failure is logged.
bool RunSystemctl(const std::string& program, const QStringList& arguments);

}  // namespace platform
