#include "service/dravost/command_line.h"

namespace dravost {

std::string CommandLineText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      text += ' ';
    }
    text += argv[i];
  }
  return text;
}

CommandLineSwitch ParseCommandLine(const std::string& text) {
  if (text == "-install") {
    return CommandLineSwitch::kInstall;
  }
  if (text == "-uninstall") {
    return CommandLineSwitch::kUninstall;
  }
  if (text == "-stop") {
    return CommandLineSwitch::kStop;
  }
  return CommandLineSwitch::kStart;
}

}  // namespace dravost
