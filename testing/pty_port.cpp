#include "testing/pty_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace quorvant::testing {

PtyPort::PtyPort(int16_t port) {
  Link(port);
}

void PtyPort::Link(int16_t port) {
  line_.Link(port_dir_, port);
}

void PtyPort::Clog() const {
  const int slave = line_.Slave();
  const int flags = fcntl(slave, F_GETFL);
  fcntl(slave, F_SETFL, flags | O_NONBLOCK);
  const std::string block(4096, 'c');
  // A line without room for a block may still have room for fewer bytes; and the kernel moves what
  // was written towards the master's own queue a moment later, which makes room again. The line is
  // full once it stays without room for one byte for a while.
  pollfd pfd{slave, POLLOUT, 0};
  do {
    for (size_t size = block.size(); size > 0; size /= 2) {
      while (write(slave, block.data(), size) > 0) {
      }
    }
  } while (poll(&pfd, 1, 200) > 0);
  fcntl(slave, F_SETFL, flags);
}

void PtyPort::Send(std::string_view bytes, bool until_queued) const {
  int before = 0;
  ioctl(line_.Slave(), FIONREAD, &before);
  if (write(line_.Master(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot write to the pseudo-terminal");
  }
  // The kernel moves the bytes to the slave's input queue a moment later; wait until they are
  // there, so that the test sees them waiting.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int waiting = before;
  while (until_queued && waiting < before + static_cast<int>(bytes.size()) &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ioctl(line_.Slave(), FIONREAD, &waiting);
  }
}

std::string PtyPort::Receive(size_t count, std::chrono::milliseconds wait) const {
  std::string bytes;
  auto end = std::chrono::steady_clock::now() + wait;
  while (bytes.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd pfd{line_.Master(), POLLIN, 0};
    if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
      break;
    }
    char buffer[256];
    ssize_t n = read(line_.Master(), buffer, std::min(sizeof buffer, count - bytes.size()));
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
    pollfd pfd{line_.Master(), POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(quiet.count())) <= 0) {
      return bytes;
    }
    char buffer[256];
    ssize_t n = read(line_.Master(), buffer, sizeof buffer);
    if (n <= 0) {
      return bytes;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

std::string PtyPort::SentUntilNow() const {
  constexpr std::string_view kEnd = "(end of the bytes sent)";
  if (write(line_.Slave(), kEnd.data(), kEnd.size()) != static_cast<ssize_t>(kEnd.size())) {
    throw std::runtime_error("cannot write to the pseudo-terminal");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::string bytes;
  while (!bytes.ends_with(kEnd)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd pfd{line_.Master(), POLLIN, 0};
    char byte;
    if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0 ||
        read(line_.Master(), &byte, 1) != 1) {
      return bytes + " (no end marker)";
    }
    bytes.push_back(byte);
  }
  bytes.resize(bytes.size() - kEnd.size());
  return bytes;
}

}  // namespace quorvant::testing
