#include "platform/program_start/program_start.h"

namespace platform {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The program name: no backslash rules, a leading double quote quotes it up to the next one.
std::string_view::size_type TakeProgramName(std::string_view line, std::string& name) {
  std::string_view::size_type i = 0;
  if (!line.empty() && line[0] == '"') {
    const auto end = line.find('"', 1);
    name.assign(line.substr(1, end == std::string_view::npos ? end : end - 1));
    return end == std::string_view::npos ? line.size() : end + 1;
  }
  while (i < line.size() && !IsBlank(line[i])) {
    name.push_back(line[i++]);
  }
  return i;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view command_line) {
  std::vector<std::string> arguments;
  std::string_view::size_type i = 0;
  while (i < command_line.size() && IsBlank(command_line[i])) {
    ++i;
  }
  if (i == command_line.size()) {
    return arguments;
  }
  std::string name;
  i += TakeProgramName(command_line.substr(i), name);
  arguments.push_back(std::move(name));

  std::string argument;
  bool in_argument = false;
  bool quoted = false;
  while (i < command_line.size()) {
    const char c = command_line[i];
    if (IsBlank(c) && !quoted) {
      if (in_argument) {
        arguments.push_back(std::move(argument));
        argument.clear();
        in_argument = false;
      }
      ++i;
      continue;
    }
    in_argument = true;
    if (c == '\\') {
      std::string_view::size_type backslashes = 0;
      while (i < command_line.size() && command_line[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < command_line.size() && command_line[i] == '"') {
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument.push_back('"');
          ++i;
        }
      } else {
        argument.append(backslashes, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < command_line.size() && command_line[i + 1] == '"') {
        argument.push_back('"');
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    argument.push_back(c);
    ++i;
  }
  if (in_argument) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace platform
