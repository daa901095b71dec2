#include "corvanta/src/port_table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "corvanta/src/line_settings.h"
#include "corvanta/src/termios_serial_device.h"

namespace corvanta {

namespace {

// One entry per port number 1 to 20, indexed by the number itself; null is the closed marker.
// The entries' lock is held only while a pointer is copied in or out, never during a call on a
// device, so a slow device holds up no other port. It is a plain lock because libstdc++ 12's
// std::atomic<std::shared_ptr> releases its inner lock relaxed on a load, a race that
// ThreadSanitizer rightly reports. Opening and closing are serialised among themselves.
struct PortHandleTable {
  std::mutex entries_lock;
  std::array<std::shared_ptr<SerialDevice>, kLastPort + 1> entries;
  std::mutex open_close;
  std::atomic<DeviceOpener> opener{&OpenTermiosDevice};

  std::shared_ptr<SerialDevice> Entry(int16_t port) {
    std::lock_guard lock(entries_lock);
    return entries[port];
  }
  std::shared_ptr<SerialDevice> Exchange(int16_t port, std::shared_ptr<SerialDevice> device) {
    std::lock_guard lock(entries_lock);
    return std::exchange(entries[port], std::move(device));
  }
};

// Never destroyed: the library closes no port by itself, not even when it is unloaded.
PortHandleTable& Table() {
  static PortHandleTable* table = new PortHandleTable;
  return *table;
}

// Reads return at once with what has arrived: the record of an open, and of SetTimeout(port, 1).
constexpr Timeouts kReturnAtOnce{Timeouts::kReadReturnsAtOnce, 0, 0, 0, 0};

bool InRange(int16_t port) {
  return port >= kFirstPort && port <= kLastPort;
}

}  // namespace

std::shared_ptr<SerialDevice> PortDevice(int16_t port) {
  if (!InRange(port)) {
    return nullptr;
  }
  return Table().Entry(port);
}

int16_t ComOpen(int16_t port, uint32_t baud, uint8_t parity, uint32_t data_bits,
                uint32_t stop_bits) {
  if (!InRange(port)) {
    return 0;
  }
  PortHandleTable& table = Table();
  std::lock_guard lock(table.open_close);
  if (table.Entry(port) != nullptr) {
    return 1;
  }
  std::optional<LineSettings> settings =
      ParseLineSettings(FormatLineSettings(baud, parity, data_bits, stop_bits));
  if (!settings) {
    return 0;
  }
  std::shared_ptr<SerialDevice> device = table.opener.load()(port);
  if (device == nullptr) {
    return 0;
  }
  // The entry is published only once the device is fully set up, so that no other thread ever
  // sees a port half open.
  if (!device->SetState(*settings) || !device->SetQueueSizes(kQueueSize, kQueueSize)) {
    device->Close();
    return 0;
  }
  // A refused time-out setting does not fail the open.
  device->SetTimeouts(kReturnAtOnce);
  if (!device->ClearBreak()) {
    device->Close();
    return 0;
  }
  device->Purge(kPurgeAll);
  table.Exchange(port, std::move(device));
  return 1;
}

int32_t ComClose(int16_t port) {
  if (!InRange(port)) {
    return 0;
  }
  PortHandleTable& table = Table();
  std::lock_guard lock(table.open_close);
  std::shared_ptr<SerialDevice> device = table.Exchange(port, nullptr);
  if (device == nullptr) {
    return 0;
  }
  device->Purge(kPurgeAll);
  device->SetEventMask(0);
  return device->Close() ? 1 : 0;
}

std::optional<Timeouts> TimeoutsFor(int32_t t) {
  if (t < 0) {
    return std::nullopt;
  }
  if (t == 1) {
    return kReturnAtOnce;
  }
  uint32_t ms = static_cast<uint32_t>(t);
  uint64_t constant = uint64_t{ms} * 100;
  return Timeouts{ms, ms, static_cast<uint32_t>(std::min<uint64_t>(constant, UINT32_MAX)), 0, 0};
}

int32_t ComSetTimeouts(int16_t port, int32_t t) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  std::optional<Timeouts> timeouts = TimeoutsFor(t);
  if (device == nullptr || !timeouts) {
    return 0;
  }
  return device->SetTimeouts(*timeouts) ? 1 : 0;
}

int32_t ComPurge(int16_t port) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device == nullptr) {
    return 0;
  }
  return device->Purge(kPurgeAll) ? 1 : 0;
}

int32_t ComPurgeInput(int16_t port) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device == nullptr) {
    return 0;
  }
  return device->Purge(kPurgeReceiveAbort | kPurgeReceiveClear) ? 1 : 0;
}

DeviceOpener SetDeviceOpener(DeviceOpener opener) {
  return Table().opener.exchange(opener);
}

}  // namespace corvanta
