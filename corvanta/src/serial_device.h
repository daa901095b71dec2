// The serial-device layer: the platform calls that the port table and the byte input/output make
// on one opened device. The Linux implementation drives a tty through termios
// (termios_serial_device.h); tests put a fake behind the same interface for the lines a
// pseudo-terminal cannot show.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "corvanta/src/line_settings.h"

namespace corvanta {

// The five communication time-outs, in milliseconds, with the platform's meaning.
// A read interval of kReadReturnsAtOnce with both read totals 0 makes a read return at once with
// what has arrived. All three read values 0 make a read wait for all its bytes. Otherwise a read
// ends when read_interval passes between two bytes, or when read_multiplier per byte plus
// read_constant pass in all. A write total of 0 means writes have no time-out.
struct Timeouts {
  static constexpr uint32_t kReadReturnsAtOnce = 0xFFFFFFFF;

  uint32_t read_interval = 0;
  uint32_t read_multiplier = 0;
  uint32_t read_constant = 0;
  uint32_t write_multiplier = 0;
  uint32_t write_constant = 0;

  friend bool operator==(const Timeouts&, const Timeouts&) = default;
};

// The platform's escape functions of a serial device.
enum class EscapeFunction : uint32_t {
  kSetXoff = 1,  // act as if an XOFF had been received: output stops
  kSetXon = 2,   // act as if an XON had been received: output goes on
  kSetRts = 3,
  kClearRts = 4,
  kSetDtr = 5,
  kClearDtr = 6,
};

// Bits of the modem status word.
inline constexpr uint32_t kModemCtsOn = 0x10;
inline constexpr uint32_t kModemDsrOn = 0x20;
inline constexpr uint32_t kModemRingOn = 0x40;
inline constexpr uint32_t kModemCarrierOn = 0x80;

// Bits of a purge: abort pending writes and reads, clear the output and input queues.
inline constexpr uint32_t kPurgeTransmitAbort = 0x1;
inline constexpr uint32_t kPurgeReceiveAbort = 0x2;
inline constexpr uint32_t kPurgeTransmitClear = 0x4;
inline constexpr uint32_t kPurgeReceiveClear = 0x8;
inline constexpr uint32_t kPurgeAll = 0xF;

// One opened device, held by this process alone until it is closed or destroyed. Every call
// reports success as true (or a value) and failure as false (or nothing); none throws.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  // Sets the line as the settings say, in binary mode without flow control, with DTR and RTS on.
  virtual bool SetState(const LineSettings& settings) = 0;
  virtual bool SetQueueSizes(uint32_t input, uint32_t output) = 0;
  virtual bool SetTimeouts(const Timeouts& timeouts) = 0;
  virtual bool Purge(uint32_t flags) = 0;
  virtual bool ClearBreak() = 0;
  // Clears a pending line error and gives the number of bytes in the input queue.
  virtual std::optional<uint32_t> ClearError() = 0;
  // Clears a pending line error alone, without counting the input queue: what a write does before
  // it starts and after it failed.
  virtual void ClearLineError() = 0;
  // Blocks until a byte waits in the input queue or the time-out passes, whichever comes first;
  // true when a byte waits. Never longer, and never returns early without a byte (a line that hung
  // up waits out the time-out), so that a caller looping on it never spins; a time-out of 0 just
  // looks.
  virtual bool WaitForInput(std::chrono::milliseconds timeout) = 0;
  // Reads up to size bytes, waiting as the time-outs say; the number read, 0 when none came.
  virtual std::optional<size_t> Read(uint8_t* buffer, size_t size) = 0;
  // Reads up to size bytes of what has arrived, never waiting, whatever the time-outs; 0 when none
  // waits.
  virtual std::optional<size_t> ReadWaiting(uint8_t* buffer, size_t size) = 0;
  // Writes all size bytes. There is no write time-out, but a line that does not take them within
  // the time it needs at its speed and a few seconds more fails the write.
  virtual bool Write(const uint8_t* buffer, size_t size) = 0;
  // Sends one byte ahead of any output still queued.
  virtual bool TransmitPriority(uint8_t ch) = 0;
  virtual bool Escape(EscapeFunction function) = 0;
  virtual std::optional<uint32_t> ModemStatus() = 0;
  // True once a count, read or write has found the line hung up: the device went away (a
  // USB adapter pulled) or the other end of a pseudo-terminal closed. A hung-up line stays so,
  // and the device is asked nothing here, so that a caller may ask after every count at no cost.
  virtual bool HungUp() const = 0;
  virtual bool SetEventMask(uint32_t mask) = 0;
  // Ends the hold on the device; later calls fail. Its descriptor is closed only when the object
  // goes, so that a call still running on another thread, which holds the object, never reaches a
  // device opened meanwhile under the same descriptor.
  virtual bool Close() = 0;
};

// Opens the device of a port 1 to 20 for this process alone; null when it is missing, cannot be
// opened or is held by another process.
using DeviceOpener = std::unique_ptr<SerialDevice> (*)(int16_t port);

// Blocks until a byte waits on any of the devices or the time-out passes, whichever comes first;
// never longer. Devices that cannot be watched (closed, hung up, or not of this platform) are
// waited out like quiet ones, so that a caller looping on it never spins.
void WaitForInputOnAny(std::span<SerialDevice* const> devices, std::chrono::milliseconds timeout);

}  // namespace corvanta
