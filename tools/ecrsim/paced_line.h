// The register's end of the line, optionally paced at a baud rate: each byte takes ten bit times
// (start bit, eight data bits, stop bit) in each direction. A byte the PC wrote is taken only once
// it would have arrived, and a byte the register sends is written once it would have gone out. The
// register answers at once: what it sends in answer to a byte starts when that byte arrived on the
// line, however late this process got round to it. Unpaced, bytes pass at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace ecrsim {

class PacedLine {
 public:
  using Clock = std::chrono::steady_clock;

  // fd is the line's descriptor (made non-blocking here); baud 0 is unpaced.
  PacedLine(int fd, uint32_t baud);

  // Queues bytes to send, none of them before not_before, nor before the last byte taken arrived.
  void Send(std::string_view bytes, Clock::time_point not_before = {});
  bool Sending() const { return !outbox_.empty(); }

  // Writes the queued bytes that are due; true while the line takes them.
  bool Flush();

  // Reads what the PC wrote and gives the bytes read, as they came (for the log).
  std::string_view Receive();
  // The next byte the PC sent that has arrived by now.
  std::optional<uint8_t> NextByte();

  // Waits until something is due, the PC writes, or the line takes more output; at most wait.
  void Wait(std::chrono::milliseconds wait);

 private:
  struct Timed {
    Clock::time_point due;
    uint8_t byte;
  };

  Clock::duration byte_time_{};
  int fd_;
  std::deque<Timed> outbox_;
  std::deque<Timed> inbox_;
  Clock::time_point last_out_{};
  Clock::time_point last_in_{};
  // When the byte that NextByte gave last arrived on the line.
  Clock::time_point taken_arrival_{};
  bool output_blocked_ = false;
  char read_buffer_[4096];
};

}  // namespace ecrsim
