#include <QProcess>
#include <QStringList>
#include <iostream>

#include "platform/codepage/codepage.h"
#include "platform/program_start/program_start.h"

namespace platform {

bool StartProgram(std::string_view command_line) {
  const std::vector<std::string> arguments = SplitCommandLine(command_line);
  if (arguments.empty() || arguments.front().empty()) {
    std::cerr << "program start: no program named in \"" << command_line << "\"\n";
    return false;
  }
  QStringList rest;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    rest.append(FromAnsi(arguments[i]));
  }
  // Qt starts the program itself, without a shell, and reaps it, so a detached program leaves no
  // zombie behind; a program that cannot be executed is reported here.
  if (!QProcess::startDetached(FromAnsi(arguments.front()), rest)) {
    std::cerr << "program start: cannot start \"" << arguments.front() << "\"\n";
    return false;
  }
  return true;
}

}  // namespace platform
