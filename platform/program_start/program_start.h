// The program-start stand-in: a command line, split into arguments by the Windows command-line
// rules, started directly (no shell) as a detached process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The arguments of a Windows command line (8-bit bytes, kept as they are). The program name runs
// to the first blank or, when it begins with a double quote, to the next double quote. In the
// arguments after it, blanks and tabs outside double quotes separate; a double quote starts or ends
// a quoted part; "" inside a quoted part is one double quote; 2n backslashes before a double quote
// give n backslashes, 2n+1 give n and a literal double quote; other backslashes are literal.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// Starts the program of the command line, detached from this process, with the arguments given
// as UTF-8 by decoding the Windows-1252 bytes. A blank command line, or a program that cannot be
// started, writes one log line on standard error and gives false.
bool StartProgram(std::string_view command_line);

}  // namespace platform
