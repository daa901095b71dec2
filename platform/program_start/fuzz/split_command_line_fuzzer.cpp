// The command-line splitter on any bytes ("RUN" entries of key-map files): a line of blanks gives
// no arguments, any other line a program name; and the arguments after it, quoted back by the
// Windows rules behind a plain program name, split into the same arguments.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_start/program_start.h"

namespace {

// ARGUMENT in double quotes: a run of backslashes before a double quote, and before the closing
// one, is doubled, and each double quote of its own gets one more backslash.
std::string Quoted(const std::string& argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      quoted.append(2 * backslashes + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments = platform::SplitCommandLine(line);
  if (arguments.empty() != (line.find_first_not_of(" \t") == std::string_view::npos)) {
    std::abort();
  }
  if (arguments.empty()) {
    return 0;
  }
  arguments[0] = "program";
  std::string again = arguments[0];
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    again += ' ' + Quoted(arguments[i]);
  }
  if (platform::SplitCommandLine(again) != arguments) {
    std::abort();
  }
  return 0;
}
