#include "tools/pty_line/pty_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tools {

PtyLine::PtyLine() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    const int cause = errno;
    if (master_ >= 0) {
      close(master_);
    }
    throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(cause));
  }
  slave_path_ = ptsname(master_);
  slave_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) {
    if (slave_ >= 0) {
      close(slave_);
    }
    close(master_);
    throw std::runtime_error("cannot open " + slave_path_);
  }
  cfmakeraw(&tio);
  tcsetattr(slave_, TCSANOW, &tio);
}

PtyLine::~PtyLine() {
  for (const std::string& link : links_) {
    std::error_code error;
    if (std::filesystem::read_symlink(link, error) == slave_path_) {
      unlink(link.c_str());
    }
  }
  close(slave_);
  if (master_ >= 0) {
    close(master_);
  }
}

void PtyLine::Link(const std::string& port_dir, int port) {
  std::error_code error;
  std::filesystem::create_directories(port_dir, error);
  const std::string link = port_dir + "/COM" + std::to_string(port);
  struct stat st {};
  if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    throw std::runtime_error(link + " exists and is not a link");
  }
  const std::string temporary = link + ".pty" + std::to_string(getpid());
  if (symlink(slave_path_.c_str(), temporary.c_str()) != 0 ||
      rename(temporary.c_str(), link.c_str()) != 0) {
    const int cause = errno;
    unlink(temporary.c_str());
    throw std::runtime_error("cannot link " + link + ": " + std::strerror(cause));
  }
  links_.push_back(link);
}

void PtyLine::HangUp() {
  close(master_);
  master_ = -1;
}

}  // namespace tools
