// The keyboard service's command line: the whole text after the program's name, compared exactly
// and case-sensitively with the three switches; anything else is an ordinary start.
#pragma once

#include <string>

namespace dravost {

enum class CommandLineSwitch { kInstall, kUninstall, kStop, kStart };

// The arguments joined by single blanks, as the command-line text after the program's name.
std::string CommandLineText(int argc, const char* const* argv);

CommandLineSwitch ParseCommandLine(const std::string& text);

}  // namespace dravost
