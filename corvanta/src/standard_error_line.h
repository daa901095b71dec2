// The library's lines on standard error: message boxes of a host without a sink, and its log of
// what went wrong where no result can say it (a plug-in that could not be loaded).
#pragma once

#include <string>
#include <string_view>

namespace corvanta {

// Writes the line (ending in a line break) when standard error takes it at once, and drops it
// when standard error would make the caller wait (a full pipe) or is closed. A line longer than a
// pipe takes in one piece is cut, with "..." at its end, at a UTF-8 character's start.
void WriteStandardErrorLine(std::string line);

// Logs "corvanta: <text>" as such a line.
void LogLine(std::string_view text);

}  // namespace corvanta
