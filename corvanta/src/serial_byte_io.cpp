#include "corvanta/src/serial_byte_io.h"

#include <algorithm>

#include "corvanta/src/port_table.h"

namespace corvanta {

namespace {

int16_t BytesWaiting(SerialDevice& device) {
  std::optional<uint32_t> waiting = device.ClearError();
  return waiting ? static_cast<int16_t>(std::min(*waiting, kQueueSize)) : 0;
}

int32_t PutBytes(SerialDevice& device, const uint8_t* bytes, size_t size) {
  device.ClearError();
  if (device.Write(bytes, size)) {
    return 1;
  }
  device.ClearError();
  return 0;
}

}  // namespace

int16_t ComBytesWaiting(int16_t port) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  return device != nullptr ? BytesWaiting(*device) : 0;
}

uint8_t ComGetByte(int16_t port) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device == nullptr || BytesWaiting(*device) == 0) {
    return 0;
  }
  device->ClearError();
  uint8_t byte = 0;
  if (!device->Read(&byte, 1)) {
    device->ClearError();
    return 0;
  }
  return byte;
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
  if (data == nullptr) {
    return;
  }
  for (int16_t i = 0; i < len; ++i) {
    ComPutByte(port, data[i]);
  }
}

void ComPutText(int16_t port, const char* text) {
  if (port < kFirstPort || port > kLastPort || text == nullptr) {
    return;
  }
  for (; *text != '\0'; ++text) {
    ComPutByte(port, static_cast<uint8_t>(*text));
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
