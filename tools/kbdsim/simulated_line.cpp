#include "tools/kbdsim/simulated_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kbdsim {

namespace {

[[noreturn]] void Fail(const std::string& text) {
  std::fprintf(stderr, "kbdsim: %s\n", text.c_str());
  std::exit(1);
}

}  // namespace

SimulatedLine::SimulatedLine(const std::string& port_dir, int port) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    Fail(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
  }
  slave_path_ = ptsname(master_);
  // Held open so that the line never hangs up while the PC closes and opens the port, and raw so
  // that nothing echoes before the PC sets the line up.
  slave_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) {
    Fail("cannot open " + slave_path_);
  }
  cfmakeraw(&tio);
  tcsetattr(slave_, TCSANOW, &tio);

  std::error_code error;
  std::filesystem::create_directories(port_dir, error);
  link_ = port_dir + "/COM" + std::to_string(port);
  struct stat st {};
  if (lstat(link_.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    Fail(link_ + " exists and is not a link");
  }
  // A stale link of an earlier run is replaced in one step.
  std::string temporary = link_ + ".kbdsim" + std::to_string(getpid());
  if (symlink(slave_path_.c_str(), temporary.c_str()) != 0 ||
      rename(temporary.c_str(), link_.c_str()) != 0) {
    int cause = errno;
    unlink(temporary.c_str());
    Fail("cannot link " + link_ + ": " + std::strerror(cause));
  }
}

SimulatedLine::~SimulatedLine() {
  std::error_code error;
  if (std::filesystem::read_symlink(link_, error) == slave_path_) {
    unlink(link_.c_str());
  }
  close(slave_);
  close(master_);
}

}  // namespace kbdsim
