// What the simulated devices on a pseudo-terminal (kbdsim, ecrsim) do alike as programs.
//
// They keep the standard descriptors, stop on a signal, read number arguments and open their line.
// When they cannot go on, they end with a message naming the program.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "tools/pty_line/pty_line.h"

namespace tools {

// Opens /dev/null on a standard descriptor that the caller closed, which the pseudo-terminal
// would otherwise take: its bytes would be read as input, or the reports written onto the line.
// False when that fails.
bool KeepStandardDescriptors();

// From now on SIGINT, SIGTERM and SIGHUP ask the program to stop, and SIGPIPE is ignored.
void StopOnSignals();
bool StopRequested();

// Writes "<program>: <text>" to standard error and ends the program with status 1.
[[noreturn]] void Fail(const std::string& text);

// The decimal number of an argument; ends the program when it is anything else or out of range.
long NumberArgument(const char* text, long low, long high);

// A line linked as COMn in port_dir; ends the program when it cannot be made.
std::unique_ptr<PtyLine> OpenLinkedLine(const std::string& port_dir, int port);

// The file that receives every byte as it came; null for an empty path. Ends the program when it
// cannot be written.
std::FILE* OpenDump(const std::string& path);

}  // namespace tools
