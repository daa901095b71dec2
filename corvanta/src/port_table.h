// The port table: which of the ports 1 to 20 this process holds open, and the calls that open,
// close, purge and set the read time-outs of a port.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "corvanta/src/serial_device.h"

namespace corvanta {

inline constexpr int16_t kFirstPort = 1;
inline constexpr int16_t kLastPort = 20;

// The size of the driver queues requested at open; the input queue is the only receive buffer.
inline constexpr uint32_t kQueueSize = 16384;

// The device of an open port; null for a port that is outside 1 to 20 or not open. The device
// stays valid for the holder of the pointer even if the port is closed meanwhile.
std::shared_ptr<SerialDevice> PortDevice(int16_t port);

// Opens port with the line settings "baud=%lu parity=%c data=%lu stop=%lu", reads returning at
// once. 1 when opened or open already (its first settings stay), 0 when not; a failed open holds
// nothing.
int16_t ComOpen(int16_t port, uint32_t baud, uint8_t parity, uint32_t data_bits,
                uint32_t stop_bits);

// Purges and closes an open port; non-zero when its device closed cleanly, 0 when the port was
// not open.
int32_t ComClose(int16_t port);

// The time-out record for SetTimeout(port, t); nothing for a negative t.
std::optional<Timeouts> TimeoutsFor(int32_t t);

// Sets the read time-outs of an open port; non-zero when set.
int32_t ComSetTimeouts(int16_t port, int32_t t);

// Discards both queues of an open port; non-zero when purged.
int32_t ComPurge(int16_t port);

// Discards the input queue of an open port alone, so that bytes just written still go out (a
// purge of the output would drop them before they leave). Non-zero when purged.
int32_t ComPurgeInput(int16_t port);

// What opens a port's device: OpenTermiosDevice unless a test puts a fake in its place. Gives the
// opener it replaces. Set it while no port is being opened.
DeviceOpener SetDeviceOpener(DeviceOpener opener);

}  // namespace corvanta
