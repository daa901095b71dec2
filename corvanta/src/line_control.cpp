#include "corvanta/src/line_control.h"

#include "corvanta/src/port_table.h"

namespace corvanta {

namespace {

int32_t Escape(int16_t port, EscapeFunction function) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  return device != nullptr && device->Escape(function) ? 1 : 0;
}

int32_t SetLine(int16_t port, uint8_t on, EscapeFunction raise, EscapeFunction lower) {
  switch (on) {
    case 1:
      return Escape(port, raise);
    case 0:
      return Escape(port, lower);
    default:
      return 0;
  }
}

int16_t ModemLine(int16_t port, uint32_t bit) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  if (device == nullptr) {
    return 0;
  }
  std::optional<uint32_t> status = device->ModemStatus();
  return status && (*status & bit) != 0 ? 1 : 0;
}

}  // namespace

int32_t ComSetDtr(int16_t port, uint8_t on) {
  return SetLine(port, on, EscapeFunction::kSetDtr, EscapeFunction::kClearDtr);
}

int32_t ComSetRts(int16_t port, uint8_t on) {
  return SetLine(port, on, EscapeFunction::kSetRts, EscapeFunction::kClearRts);
}

int32_t ComSetXon(int16_t port) {
  return Escape(port, EscapeFunction::kSetXon);
}
int32_t ComSetXoff(int16_t port) {
  return Escape(port, EscapeFunction::kSetXoff);
}

int16_t ComGetCts(int16_t port) {
  return ModemLine(port, kModemCtsOn);
}
int16_t ComGetDsr(int16_t port) {
  return ModemLine(port, kModemDsrOn);
}
int16_t ComGetDcd(int16_t port) {
  return ModemLine(port, kModemCarrierOn);
}

int16_t ComHungUp(int16_t port) {
  std::shared_ptr<SerialDevice> device = PortDevice(port);
  return device != nullptr && device->HungUp() ? 1 : 0;
}

}  // namespace corvanta
