// The service manager's command-line client, started directly with its arguments (no shell runs).
#pragma once

#include <QStringList>
#include <string>

namespace platform {

// The manager's client that the environment names: QUORVANT_SYSTEMCTL when set, else "systemctl".
std::string SystemctlFromEnvironment();

// What SystemctlStatus gives when the program could not run, was killed or did not finish in time.
inline constexpr int kSystemctlDidNotRun = -1;

// Runs PROGRAM (a path, or a name looked up on PATH) with ARGUMENTS and waits for it; gives its
// exit status, or kSystemctlDidNotRun. Its output goes to ours; a failure is logged.
int SystemctlStatus(const std::string& program, const QStringList& arguments);

// True when SystemctlStatus gives 0.
bool RunSystemctl(const std::string& program, const QStringList& arguments);

}  // namespace platform
