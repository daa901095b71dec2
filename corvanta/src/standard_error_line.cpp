#include "corvanta/src/standard_error_line.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

namespace corvanta {

void WriteStandardErrorLine(std::string line) {
  // A pipe that polls writable takes PIPE_BUF bytes in one piece without waiting.
  if (line.size() > PIPE_BUF) {
    line.resize(PIPE_BUF - 4);
    // Not in the middle of a character.
    while ((static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) {
      line.pop_back();
    }
    if (static_cast<unsigned char>(line.back()) >= 0xC0) {
      line.pop_back();
    }
    line += "...\n";
  }
  pollfd pfd{STDERR_FILENO, POLLOUT, 0};
  if (poll(&pfd, 1, 0) == 1 && (pfd.revents & POLLOUT) != 0) {
    ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    static_cast<void>(ignored);
  }
}

void LogLine(std::string_view text) {
  std::string line = "corvanta: ";
  line += text;
  line += '\n';
  WriteStandardErrorLine(std::move(line));
}

}  // namespace corvanta
