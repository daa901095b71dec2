// The serial exports: each takes its arguments as 32-bit values, reads only their stated low bits,
// calls its core and hands the core's result back; nothing thrown gets past them.
#include "corvanta/corvanta.h"
#include "corvanta/corvanta_host.h"
#include "corvanta/src/activity_windows.h"
#include "corvanta/src/export_arguments.h"
#include "corvanta/src/host_sinks.h"
#include "corvanta/src/line_control.h"
#include "corvanta/src/port_table.h"
#include "corvanta/src/serial_byte_io.h"

namespace {

using corvanta::Guarded;
using corvanta::Low16;
using corvanta::Low8;

const uint8_t* Bytes(const char* data) {
  return reinterpret_cast<const uint8_t*>(data);
}

constexpr uint32_t kHotKeyMessage = 0x0312;
// Alt (1) and Control (2) in the low half, the virtual key Delete (0x2E) in the high half.
constexpr intptr_t kCtrlAltDelHotKey = 0x002E0003;

}  // namespace

extern "C" {

int16_t OpenPort(int32_t port, uint32_t baud, int32_t parity, uint32_t data_bits,
                 uint32_t stop_bits) {
  return Guarded(
      [&] { return corvanta::ComOpen(Low16(port), baud, Low8(parity), data_bits, stop_bits); });
}

int32_t ClosePort(int32_t port) {
  return Guarded([&] { return corvanta::ComClose(Low16(port)); });
}

int32_t SetTimeout(int32_t port, int32_t t) {
  return Guarded([&] { return corvanta::ComSetTimeouts(Low16(port), t); });
}

int32_t Sflush(int32_t port) {
  return Guarded([&] { return corvanta::ComPurge(Low16(port)); });
}

int16_t Sbuff(int32_t port) {
  return Guarded([&] { return corvanta::ComBytesWaiting(Low16(port)); });
}

uint8_t SgetC(int32_t port) {
  return Guarded([&] {
    corvanta::MarkReceiveActivity();
    return corvanta::ComGetByte(Low16(port));
  });
}

uint8_t GSgetC(int32_t port) {
  return Guarded([&] { return corvanta::ComGetByte(Low16(port)); });
}

int32_t SputC(int32_t port, int32_t ch) {
  return Guarded([&] {
    corvanta::MarkSendActivity();
    return corvanta::ComPutByte(Low16(port), Low8(ch));
  });
}

int32_t GSputC(int32_t port, int32_t ch) {
  return Guarded([&] { return corvanta::ComPutByte(Low16(port), Low8(ch)); });
}

int32_t DirectC(int32_t port, int32_t ch) {
  return Guarded([&] { return corvanta::ComPutPriority(Low16(port), Low8(ch)); });
}

void WRiteLen(int32_t port, const char* data, int32_t len) {
  Guarded([&] { corvanta::ComPutCount(Low16(port), Bytes(data), Low16(len)); });
}

void SputS(int32_t port, const char* text) {
  Guarded([&] { corvanta::ComPutText(Low16(port), text); });
}

int32_t SputLS(int32_t port, const char* buffer, int32_t len) {
  return Guarded([&] { return corvanta::ComPutBlock(Low16(port), Bytes(buffer), Low16(len)); });
}

uint8_t Conv2Byte(const char* text) {
  return text != nullptr ? static_cast<uint8_t>(text[0]) : 0;
}

int32_t SetDTR(int32_t port, int32_t on) {
  return Guarded([&] { return corvanta::ComSetDtr(Low16(port), Low8(on)); });
}

int32_t SetRTS(int32_t port, int32_t on) {
  return Guarded([&] { return corvanta::ComSetRts(Low16(port), Low8(on)); });
}

int32_t SetXON(int32_t port) {
  return Guarded([&] { return corvanta::ComSetXon(Low16(port)); });
}

int32_t SetXOFF(int32_t port) {
  return Guarded([&] { return corvanta::ComSetXoff(Low16(port)); });
}

int16_t GetCTS(int32_t port) {
  return Guarded([&] { return corvanta::ComGetCts(Low16(port)); });
}

int16_t GetDSR(int32_t port) {
  return Guarded([&] { return corvanta::ComGetDsr(Low16(port)); });
}

int16_t GetDCD(int32_t port) {
  return Guarded([&] { return corvanta::ComGetDcd(Low16(port)); });
}

int16_t CorvantaPortHungUp(int32_t port) {
  return Guarded([&] { return corvanta::ComHungUp(Low16(port)); });
}

int32_t SendCtrlAltDel(void) {
  return Guarded([] {
    return corvanta::PostHostMessage(CORVANTA_BROADCAST_WINDOW, kHotKeyMessage, 0,
                                     kCtrlAltDelHotKey);
  });
}

}  // extern "C"
