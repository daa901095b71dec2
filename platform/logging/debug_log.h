// The service's log is its standard error: the journal under systemd. A debug line (what a library
// says about a failure that the system handles as it promises, a missing sound device say) goes
// there at the journal's debug priority when standard error is the journal, and nowhere when it is
// a terminal or a file, which show only what the user must know.
#pragma once

#include <string_view>

namespace platform {

// Writes "<7>" and the line to standard error where $JOURNAL_STREAM names it (systemd sets it for
// a service whose standard error is the journal); does nothing otherwise.
void LogDebug(std::string_view line);

}  // namespace platform
