// ServiceStartUp: the keyboard service program from its start to its running state.
#pragma once

#include <optional>
#include <string>

namespace dravost {

class Service;

// Shows the window: its load step runs (ARGUMENTS is the command-line text after the program's
// name), then its activate step. Gives the exit code when a command-line switch or a stop request
// ended the program; nothing when the program runs on in the event loop.
std::optional<int> ServiceStartUp(Service& window, const std::string& arguments);

}  // namespace dravost
