#include "tools/ecrsim/paced_line.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace ecrsim {

namespace {

constexpr int kBitsPerByte = 10;

}  // namespace

PacedLine::PacedLine(int fd, uint32_t baud) : fd_(fd) {
  if (baud != 0) {
    byte_time_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(uint64_t{kBitsPerByte} * 1'000'000'000 / baud));
  }
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void PacedLine::Send(std::string_view bytes, Clock::time_point not_before) {
  Clock::time_point start = byte_time_ == Clock::duration::zero() ? Clock::now() : taken_arrival_;
  for (char byte : bytes) {
    last_out_ = std::max({last_out_, not_before, start}) + byte_time_;
    outbox_.push_back({last_out_, static_cast<uint8_t>(byte)});
  }
}

bool PacedLine::Flush() {
  Clock::time_point now = Clock::now();
  std::string due;
  for (auto it = outbox_.begin(); it != outbox_.end() && it->due <= now; ++it) {
    due += static_cast<char>(it->byte);
  }
  if (due.empty()) {
    output_blocked_ = false;
    return true;
  }
  ssize_t written = write(fd_, due.data(), due.size());
  if (written < 0) {
    output_blocked_ = errno == EAGAIN;
    return errno == EAGAIN || errno == EINTR;
  }
  output_blocked_ = static_cast<size_t>(written) < due.size();
  outbox_.erase(outbox_.begin(), outbox_.begin() + written);
  return true;
}

std::string_view PacedLine::Receive() {
  ssize_t n = read(fd_, read_buffer_, sizeof read_buffer_);
  if (n <= 0) {
    return {};
  }
  Clock::time_point now = Clock::now();
  for (ssize_t i = 0; i < n; ++i) {
    last_in_ = std::max(last_in_, now) + byte_time_;
    inbox_.push_back({last_in_, static_cast<uint8_t>(read_buffer_[i])});
  }
  return std::string_view(read_buffer_, static_cast<size_t>(n));
}

std::optional<uint8_t> PacedLine::NextByte() {
  if (inbox_.empty() || inbox_.front().due > Clock::now()) {
    return std::nullopt;
  }
  uint8_t byte = inbox_.front().byte;
  taken_arrival_ = inbox_.front().due;
  inbox_.pop_front();
  return byte;
}

void PacedLine::Wait(std::chrono::milliseconds wait) {
  Clock::time_point until = Clock::now() + wait;
  if (!outbox_.empty() && !output_blocked_) {
    until = std::min(until, outbox_.front().due);
  }
  if (!inbox_.empty()) {
    until = std::min(until, inbox_.front().due);
  }
  auto left = std::max(until - Clock::now(), Clock::duration::zero());
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  pollfd pfd{fd_, static_cast<short>(POLLIN | (output_blocked_ ? POLLOUT : 0)), 0};
  ppoll(&pfd, 1, &timeout, nullptr);
}

}  // namespace ecrsim
