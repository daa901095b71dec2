#include "corvanta/src/termios_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace corvanta {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A write waits for the line at most this long beyond the time the line needs at its speed for
// its bytes and those queued ahead of them: a keyboard that stopped reading, or output held by
// flow control, must not hold the caller for ever.
constexpr milliseconds kWriteGrace{2000};

std::optional<speed_t> SpeedOf(uint32_t baud) {
  static constexpr struct {
    uint32_t baud;
    speed_t speed;
  } kSpeeds[] = {
      {50, B50},           {75, B75},           {110, B110},         {134, B134},
      {150, B150},         {200, B200},         {300, B300},         {600, B600},
      {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
      {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
      {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
      {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
      {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
      {3500000, B3500000}, {4000000, B4000000},
  };
  for (const auto& entry : kSpeeds) {
    if (entry.baud == baud) {
      return entry.speed;
    }
  }
  return std::nullopt;
}

// The time one character takes on the line: start bit, data bits, parity bit and stop bits.
microseconds CharacterTime(const LineSettings& settings) {
  int bits = 1 + settings.data_bits + (settings.parity != Parity::kNone ? 1 : 0) +
             (settings.stop_bits == StopBits::kOne ? 1 : 2);
  return microseconds((int64_t{bits} * 1'000'000 + settings.baud - 1) / settings.baud);
}

// The kernel drops a tty's exclusive bar only when the tty goes, at the last close of a real
// device. A pseudo-terminal's slave lives as long as its master does, so the bar of a holder killed
// without closing would keep every other user out until the keyboard's end restarts.
bool IsPseudoTerminal(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    return false;
  }
  // The slaves of the old BSD pseudo-terminals and of the Unix 98 ones.
  constexpr unsigned kBsdSlaves = 3;
  constexpr unsigned kFirstUnix98Slaves = 136;
  constexpr unsigned kLastUnix98Slaves = 143;
  unsigned device_major = major(st.st_rdev);
  return device_major == kBsdSlaves ||
         (device_major >= kFirstUnix98Slaves && device_major <= kLastUnix98Slaves);
}

// A hung-up tty reports input together with the hang-up, though nothing can be read from it.
bool HasInput(const pollfd& pfd) {
  return (pfd.revents & POLLIN) != 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

bool IsHangUp(const pollfd& pfd) {
  return (pfd.revents & POLLHUP) != 0;
}

// What a call on a hung-up tty fails with, but a read, which just finds nothing: EIO, or ENODEV
// from a driver whose device is going.
bool IsHangUpError(int error) {
  return error == EIO || error == ENODEV;
}

class TermiosSerialDevice final : public SerialDevice {
 public:
  TermiosSerialDevice(int fd, bool exclusive) : fd_(fd), exclusive_(exclusive) {}
  ~TermiosSerialDevice() override {
    Close();
    close(fd_);
  }

  bool SetState(const LineSettings& settings) override {
    std::optional<speed_t> speed = SpeedOf(settings.baud);
    if (!open_ || !speed || settings.data_bits < 5 || settings.data_bits > 8) {
      return false;
    }
    // 1.5 stop bits exist only with 5 data bits, where the UART gives them for CSTOPB.
    if (settings.stop_bits == StopBits::kOneAndHalf && settings.data_bits != 5) {
      return false;
    }
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) {
      return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag |= kSizes[settings.data_bits - 5];
    switch (settings.parity) {
      case Parity::kNone:
        break;
      case Parity::kOdd:
        tio.c_cflag |= PARENB | PARODD;
        break;
      case Parity::kEven:
        tio.c_cflag |= PARENB;
        break;
      case Parity::kMark:
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
      case Parity::kSpace:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    if (settings.parity != Parity::kNone) {
      tio.c_iflag |= INPCK;
    }
    if (settings.stop_bits != StopBits::kOne) {
      tio.c_cflag |= CSTOPB;
    }
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads never block in the driver; Read waits in poll as the time-outs say.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, *speed) != 0 || cfsetospeed(&tio, *speed) != 0 ||
        tcsetattr(fd_, TCSANOW, &tio) != 0) {
      return false;
    }
    // DTR and RTS are on while the port is open; a device without modem lines has none to raise.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd_, TIOCMBIS, &lines);
    character_time_ = CharacterTime(settings);
    return true;
  }

  // The Linux tty layer sizes its own queues.
  bool SetQueueSizes(uint32_t, uint32_t) override { return open_; }

  bool SetTimeouts(const Timeouts& timeouts) override {
    if (!open_) {
      return false;
    }
    std::lock_guard lock(timeouts_mutex_);
    timeouts_ = timeouts;
    return true;
  }

  bool Purge(uint32_t flags) override {
    if (!open_) {
      return false;
    }
    bool output = (flags & kPurgeTransmitClear) != 0;
    bool input = (flags & kPurgeReceiveClear) != 0;
    // Reads and writes of this layer wait in poll, never inside the driver, so there is no
    // pending transfer to abort.
    if (!output && !input) {
      return true;
    }
    if (input) {
      std::lock_guard lock(ahead_mutex_);
      ahead_begin_ = ahead_end_ = 0;
    }
    return tcflush(fd_, output && input ? TCIOFLUSH : (output ? TCOFLUSH : TCIFLUSH)) == 0;
  }

  bool ClearBreak() override { return open_ && ioctl(fd_, TIOCCBRK) == 0; }

  // The tty layer keeps no sticky error state; what is left is the input queue's count, the bytes
  // read ahead included.
  std::optional<uint32_t> ClearError() override {
    int waiting = 0;
    if (!open_) {
      return std::nullopt;
    }
    if (ioctl(fd_, FIONREAD, &waiting) != 0) {
      NoteHangUp(IsHangUpError(errno));
      return std::nullopt;
    }
    if (waiting < 0) {
      return std::nullopt;
    }
    std::lock_guard lock(ahead_mutex_);
    return static_cast<uint32_t>(waiting) + static_cast<uint32_t>(ahead_end_ - ahead_begin_);
  }

  // Nothing sticky to clear: the tty layer keeps no error state.
  void ClearLineError() override {}

  bool WaitForInput(milliseconds timeout) override {
    Clock::time_point end = Clock::now() + timeout;
    timespec wait{static_cast<time_t>(timeout.count() / 1000),
                  static_cast<long>(timeout.count() % 1000) * 1'000'000};
    if (open_ && HasInputAhead()) {
      return true;
    }
    pollfd pfd{fd_, POLLIN, 0};
    if (open_ && ppoll(&pfd, 1, &wait, nullptr) > 0 && HasInput(pfd)) {
      return true;
    }
    // A hung-up line or a signal ends ppoll early with nothing to read, and a closed port, whose
    // descriptor stays open, is not watched at all: either way the caller waits out its time-out.
    std::this_thread::sleep_until(end);
    return false;
  }

  std::optional<size_t> Read(uint8_t* buffer, size_t size) override {
    if (!open_) {
      return std::nullopt;
    }
    Timeouts timeouts;
    {
      std::lock_guard lock(timeouts_mutex_);
      timeouts = timeouts_;
    }
    bool at_once = timeouts.read_interval == Timeouts::kReadReturnsAtOnce &&
                   timeouts.read_multiplier == 0 && timeouts.read_constant == 0;
    uint64_t total_ms = uint64_t{timeouts.read_multiplier} * size + timeouts.read_constant;
    std::optional<Clock::time_point> deadline;
    if (total_ms != 0) {
      deadline = Clock::now() + milliseconds(total_ms);
    }
    std::optional<Clock::time_point> interval_end;

    size_t got = 0;
    {
      std::lock_guard lock(ahead_mutex_);
      got = TakeAhead(buffer, size);
    }
    if (got > 0 && timeouts.read_interval != 0 && !at_once) {
      interval_end = Clock::now() + milliseconds(timeouts.read_interval);
    }
    bool hung_up = false;
    while (got < size && open_) {
      ssize_t n = read(fd_, buffer + got, size - got);
      if (n > 0) {
        got += static_cast<size_t>(n);
        if (timeouts.read_interval != 0 && !at_once) {
          interval_end = Clock::now() + milliseconds(timeouts.read_interval);
        }
        continue;
      }
      // An error, or a line that hung up and has nothing more: the read failed.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || hung_up) {
        return got > 0 ? std::optional<size_t>(got) : std::nullopt;
      }
      if (at_once) {
        break;
      }
      std::optional<Clock::time_point> until = deadline;
      if (interval_end && (!until || *interval_end < *until)) {
        until = interval_end;
      }
      int wait_ms = -1;
      if (until) {
        auto left = std::chrono::ceil<milliseconds>(*until - Clock::now()).count();
        if (left <= 0) {
          break;
        }
        wait_ms = static_cast<int>(std::min<int64_t>(left, 60'000));
      }
      pollfd pfd{fd_, POLLIN, 0};
      int ready = poll(&pfd, 1, wait_ms);
      if (ready < 0 && errno != EINTR) {
        return got > 0 ? std::optional<size_t>(got) : std::nullopt;
      }
      hung_up = ready > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
      NoteHangUp(ready > 0 && IsHangUp(pfd));
    }
    return got;
  }

  // Hands out what was read ahead; only when nothing is left does it read the tty, then as much
  // as has arrived, so that a caller reading byte by byte reads the tty once per burst.
  std::optional<size_t> ReadWaiting(uint8_t* buffer, size_t size) override {
    if (!open_) {
      return std::nullopt;
    }
    std::lock_guard lock(ahead_mutex_);
    if (ahead_begin_ == ahead_end_) {
      ssize_t n = read(fd_, ahead_.data(), ahead_.size());
      if (n < 0) {
        return errno == EAGAIN || errno == EINTR ? std::optional<size_t>(0) : std::nullopt;
      }
      ahead_begin_ = 0;
      ahead_end_ = static_cast<size_t>(n);
    }
    return TakeAhead(buffer, size);
  }

  bool Write(const uint8_t* buffer, size_t size) override {
    std::optional<Clock::time_point> deadline;
    size_t done = 0;
    while (done < size) {
      if (!open_) {
        return false;
      }
      ssize_t n = write(fd_, buffer + done, size - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) {
        NoteHangUp(IsHangUpError(errno));
        return false;
      }
      if (!deadline) {
        deadline = Clock::now() + kWriteGrace + TimeToSend(size - done);
      }
      auto left = std::chrono::ceil<milliseconds>(*deadline - Clock::now()).count();
      if (left <= 0) {
        return false;
      }
      pollfd pfd{fd_, POLLOUT, 0};
      int ready = poll(&pfd, 1, static_cast<int>(std::min<int64_t>(left, 60'000)));
      if (ready < 0 && errno != EINTR) {
        return false;
      }
      if ((pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (pfd.revents & POLLOUT) == 0) {
        NoteHangUp(IsHangUp(pfd));
        return false;
      }
    }
    return true;
  }

  // The tty layer sends its flow-control start character ahead of queued output (a UART driver
  // puts it in its priority slot), so the byte goes out as that character for a moment. A zero
  // byte cannot be a control character and is written plainly, as are bytes on drivers that have
  // no priority slot, a pseudo-terminal's among them.
  bool TransmitPriority(uint8_t ch) override {
    if (!open_) {
      return false;
    }
    termios tio{};
    if (ch == _POSIX_VDISABLE || tcgetattr(fd_, &tio) != 0) {
      return Write(&ch, 1);
    }
    termios priority = tio;
    priority.c_cc[VSTART] = ch;
    if (tcsetattr(fd_, TCSANOW, &priority) != 0) {
      return false;
    }
    bool sent = tcflow(fd_, TCION) == 0;
    tcsetattr(fd_, TCSANOW, &tio);
    return sent;
  }

  bool Escape(EscapeFunction function) override {
    if (!open_) {
      return false;
    }
    int line = 0;
    switch (function) {
      case EscapeFunction::kSetXoff:
        return tcflow(fd_, TCOOFF) == 0;
      case EscapeFunction::kSetXon:
        return tcflow(fd_, TCOON) == 0;
      case EscapeFunction::kSetRts:
        line = TIOCM_RTS;
        return ioctl(fd_, TIOCMBIS, &line) == 0;
      case EscapeFunction::kClearRts:
        line = TIOCM_RTS;
        return ioctl(fd_, TIOCMBIC, &line) == 0;
      case EscapeFunction::kSetDtr:
        line = TIOCM_DTR;
        return ioctl(fd_, TIOCMBIS, &line) == 0;
      case EscapeFunction::kClearDtr:
        line = TIOCM_DTR;
        return ioctl(fd_, TIOCMBIC, &line) == 0;
    }
    return false;
  }

  std::optional<uint32_t> ModemStatus() override {
    int lines = 0;
    if (!open_ || ioctl(fd_, TIOCMGET, &lines) != 0) {
      return std::nullopt;
    }
    uint32_t status = 0;
    status |= (lines & TIOCM_CTS) ? kModemCtsOn : 0;
    status |= (lines & TIOCM_DSR) ? kModemDsrOn : 0;
    status |= (lines & TIOCM_RNG) ? kModemRingOn : 0;
    status |= (lines & TIOCM_CAR) ? kModemCarrierOn : 0;
    return status;
  }

  bool HungUp() const override { return hung_up_; }

  // Nothing in this layer waits for line events.
  bool SetEventMask(uint32_t) override { return open_; }

  // The descriptor to watch for input; nothing once closed.
  std::optional<int> WatchedDescriptor() const {
    return open_ ? std::optional<int>(fd_) : std::nullopt;
  }

  // True when bytes read ahead wait, which no watch of the descriptor shows.
  bool HasInputAhead() {
    std::lock_guard lock(ahead_mutex_);
    return ahead_begin_ != ahead_end_;
  }

  // The hold ends at once; the descriptor stays open until the object goes, so that a call still
  // running on another thread never reaches a device opened meanwhile under the same number.
  bool Close() override {
    if (!open_.exchange(false)) {
      return false;
    }
    if (exclusive_) {
      ioctl(fd_, TIOCNXCL);
    }
    return flock(fd_, LOCK_UN) == 0;
  }

 private:
  void NoteHangUp(bool hung_up) {
    if (hung_up) {
      hung_up_.store(true);
    }
  }

  // Moves up to size bytes read ahead to buffer; the number moved. Called with ahead_mutex_ held.
  size_t TakeAhead(uint8_t* buffer, size_t size) {
    size_t taken = std::min(size, ahead_end_ - ahead_begin_);
    std::copy_n(ahead_.begin() + static_cast<std::ptrdiff_t>(ahead_begin_), taken, buffer);
    ahead_begin_ += taken;
    return taken;
  }

  // The time the line needs for count more bytes and those queued ahead of them.
  microseconds TimeToSend(size_t count) const {
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued < 0) {
      queued = 0;
    }
    return character_time_.load() * static_cast<int64_t>(count + static_cast<size_t>(queued));
  }

  const int fd_;
  const bool exclusive_;
  // Atomic because a port may be closed while another thread still uses it.
  std::atomic<bool> open_ = true;
  std::atomic<bool> hung_up_ = false;
  // Nothing until the line is set, when only kWriteGrace bounds a write.
  std::atomic<microseconds> character_time_{microseconds(0)};
  std::mutex timeouts_mutex_;
  Timeouts timeouts_{Timeouts::kReadReturnsAtOnce, 0, 0, 0, 0};
  // The front of the input queue: bytes read from the tty that no caller has taken yet. Every call
  // that counts, reads or discards the input takes them as the queue's first bytes.
  std::mutex ahead_mutex_;
  std::array<uint8_t, 4096> ahead_{};
  size_t ahead_begin_ = 0;
  size_t ahead_end_ = 0;
};

}  // namespace

void WaitForInputOnAny(std::span<SerialDevice* const> devices, milliseconds timeout) {
  Clock::time_point end = Clock::now() + timeout;
  std::vector<pollfd> watched;
  for (SerialDevice* device : devices) {
    auto* tty = dynamic_cast<TermiosSerialDevice*>(device);
    if (std::optional<int> fd = tty != nullptr ? tty->WatchedDescriptor() : std::nullopt) {
      if (tty->HasInputAhead()) {
        return;
      }
      watched.push_back({*fd, POLLIN, 0});
    }
  }
  while (!watched.empty()) {
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - Clock::now());
    if (left.count() <= 0) {
      return;
    }
    timespec wait{static_cast<time_t>(left.count() / 1'000'000'000),
                  static_cast<long>(left.count() % 1'000'000'000)};
    int ready = ppoll(watched.data(), watched.size(), &wait, nullptr);
    if (ready == 0) {
      return;
    }
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (std::ranges::any_of(watched, HasInput)) {
      return;
    }
    // Only hang-ups and errors: those lines are waited out like quiet ones, the others watched on.
    std::erase_if(watched, [](const pollfd& pfd) { return pfd.revents != 0; });
  }
  std::this_thread::sleep_until(end);
}

std::string PortDevicePath(int16_t port) {
  const char* dir = std::getenv("CORVANTA_PORT_DIR");
  std::string link = std::string(dir != nullptr && *dir != '\0' ? dir : kDefaultPortDir) + "/COM" +
                     std::to_string(port);
  struct stat st {};
  if (lstat(link.c_str(), &st) == 0) {
    return link;
  }
  return "/dev/ttyS" + std::to_string(port - 1);
}

std::unique_ptr<SerialDevice> OpenTermiosDevice(int16_t port) {
  return OpenTermiosDevicePath(PortDevicePath(port));
}

std::unique_ptr<SerialDevice> OpenTermiosDevicePath(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  // The flock keeps other processes out, root's too, and ends with the process that holds it;
  // TIOCEXCL adds the tty's own bar for others where it ends with the holder too.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return nullptr;
  }
  bool exclusive = !IsPseudoTerminal(fd) && ioctl(fd, TIOCEXCL) == 0;
  return std::make_unique<TermiosSerialDevice>(fd, exclusive);
}

}  // namespace corvanta
