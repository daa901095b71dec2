#include "tools/pty_line/line_program.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tools {

namespace {

volatile sig_atomic_t stop_requested = 0;

void OnSignal(int) {
  stop_requested = 1;
}

}  // namespace

bool KeepStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) != fd) {
      return false;
    }
  }
  return true;
}

void StopOnSignals() {
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGHUP, OnSignal);
  signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() {
  return stop_requested != 0;
}

void Fail(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
  std::exit(1);
}

long NumberArgument(const char* text, long low, long high) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
    Fail(std::string("not a number from ") + std::to_string(low) + " to " + std::to_string(high) +
         ": " + text);
  }
  return value;
}

std::unique_ptr<PtyLine> OpenLinkedLine(const std::string& port_dir, int port) {
  try {
    auto line = std::make_unique<PtyLine>();
    line->Link(port_dir, port);
    return line;
  } catch (const std::runtime_error& error) {
    Fail(error.what());
  }
}

std::FILE* OpenDump(const std::string& path) {
  if (path.empty()) {
    return nullptr;
  }
  std::FILE* dump = std::fopen(path.c_str(), "wb");
  if (dump == nullptr) {
    Fail("cannot write " + path + ": " + std::strerror(errno));
  }
  return dump;
}

}  // namespace tools
