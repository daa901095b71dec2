#include "corvanta/tests/pty_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace corvanta::testing {

PtyPort::PtyPort(int16_t port) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  slave_path_ = ptsname(master_);
  // Held open so that the master never sees the line hang up, and raw so that nothing echoes
  // before the library sets the line up.
  slave_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  tcgetattr(slave_, &tio);
  cfmakeraw(&tio);
  tcsetattr(slave_, TCSANOW, &tio);
  Link(port);
}

PtyPort::~PtyPort() {
  close(slave_);
  close(master_);
}

void PtyPort::HangUp() {
  close(master_);
  master_ = -1;
}

void PtyPort::Link(int16_t port) const {
  std::filesystem::create_symlink(slave_path_, port_dir_ + "/COM" + std::to_string(port));
}

void PtyPort::Send(std::string_view bytes, bool until_queued) const {
  int before = 0;
  ioctl(slave_, FIONREAD, &before);
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot write to the pseudo-terminal");
  }
  // The kernel moves the bytes to the slave's input queue a moment later; wait until they are
  // there, so that the test sees them waiting.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int waiting = before;
  while (until_queued && waiting < before + static_cast<int>(bytes.size()) &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ioctl(slave_, FIONREAD, &waiting);
  }
}

std::string PtyPort::Receive(size_t count, std::chrono::milliseconds wait) const {
  std::string bytes;
  auto end = std::chrono::steady_clock::now() + wait;
  while (bytes.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd pfd{master_, POLLIN, 0};
    if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
      break;
    }
    char buffer[256];
    ssize_t n = read(master_, buffer, std::min(sizeof buffer, count - bytes.size()));
    if (n <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

std::string PtyPort::ReceiveAll(std::chrono::milliseconds quiet) const {
  std::string bytes;
  while (true) {
    pollfd pfd{master_, POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(quiet.count())) <= 0) {
      return bytes;
    }
    char buffer[256];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      return bytes;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace corvanta::testing
