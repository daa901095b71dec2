// A program run by a test with its standard input and output on pipes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quorvant::testing {

class ChildProcess {
 public:
  // Starts program (a path) with the arguments; the environment is the test's.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Write(const std::string& text) const;
  void CloseInput();

  // The next line of its output without the newline; nothing when it ends or the wait is over.
  std::optional<std::string> ReadLine(
      std::chrono::milliseconds wait = std::chrono::milliseconds(5000));

  // Closes its input, waits for it to end and gives its exit status (-1 when killed).
  int Wait();

  // Asks it to end (SIGTERM) and waits for it as Wait does.
  int Stop();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
};

// A program built beside the test program (in the build's tests or bin folder).
std::string BuiltProgram(const std::string& folder, const std::string& name);

}  // namespace quorvant::testing
