#include "corvanta/src/serial_byte_io.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "corvanta/src/port_table.h"

namespace corvanta {

namespace {

int16_t BytesWaiting(SerialDevice& device) {
  std::optional<uint32_t> waiting = device.ClearError();
  return waiting ? static_cast<int16_t>(std::min(*waiting, kQueueSize)) : 0;
}

// The line's error state is cleared once for the call, however many bytes it writes.
int32_t PutBytes(SerialDevice& device, const uint8_t* bytes, size_t size) {
  device.ClearLineError();
  if (device.Write(bytes, size)) {
    return 1;
  }
  device.ClearLineError();
  return 0;
}

}  // namespace

int16_t ComBytesWaiting(int16_t port) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  return device != nullptr ? BytesWaiting(*device) : 0;
}

// A read of what has arrived is its own check that a byte waits: it never waits, whatever the
// time-outs, and gives nothing when no byte is there.
uint8_t ComGetByte(int16_t port) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device == nullptr) {
    return 0;
  }
  uint8_t byte = 0;
  std::optional<size_t> got = device->ReadWaiting(&byte, 1);
  if (!got) {
    device->ClearLineError();
    return 0;
  }
  return *got == 1 ? byte : 0;
}

bool ComWaitForInput(int16_t port, std::chrono::milliseconds timeout) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device == nullptr) {
    std::this_thread::sleep_for(timeout);
    return false;
  }
  return device->WaitForInput(timeout);
}

void ComWaitForAnyInput(std::span<const int16_t> ports, std::chrono::milliseconds timeout) {
  // The devices are held for the wait, so that a port closed meanwhile is not reopened under them.
  std::vector<std::shared_ptr<SerialDevice>> held;
  std::vector<SerialDevice*> devices;
  for (int16_t port : ports) {
    if (std::shared_ptr<SerialDevice> device = PortDevice(port)) {
      devices.push_back(device.get());
      held.push_back(std::move(device));
    }
  }
  WaitForInputOnAny(devices, timeout);
}

int32_t ComPutByte(int16_t port, uint8_t ch) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  return device != nullptr ? PutBytes(*device, &ch, 1) : 0;
}

int32_t ComPutPriority(int16_t port, uint8_t ch) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  return device != nullptr && device->TransmitPriority(ch) ? 1 : 0;
}

void ComPutCount(int16_t port, const uint8_t* data, int16_t len) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device != nullptr && data != nullptr && len > 0) {
    PutBytes(*device, data, static_cast<size_t>(len));
  }
}

void ComPutText(int16_t port, const char* text) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  size_t length = text != nullptr ? std::strlen(text) : 0;
  if (device != nullptr && length > 0) {
    PutBytes(*device, reinterpret_cast<const uint8_t*>(text), length);
  }
}

int32_t ComPutBlock(int16_t port, const uint8_t* buffer, int16_t len) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device == nullptr || len < 0 || (buffer == nullptr && len > 0)) {
    return 0;
  }
  return PutBytes(*device, buffer, static_cast<size_t>(len));
}

}  // namespace corvanta
