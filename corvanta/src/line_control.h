// The line controls and modem lines of an open port: DTR, RTS, XON/XOFF, and CTS, DSR and
// carrier detect, and whether the line hung up. On a port that is outside 1 to 20 or not open they
// change nothing and give 0.
#pragma once

#include <cstdint>

namespace corvanta {

// on = 1 raises the line, on = 0 lowers it, any other value does nothing; non-zero when done.
int32_t ComSetDtr(int16_t port, uint8_t on);
int32_t ComSetRts(int16_t port, uint8_t on);

// The port acts as if an XON (output goes on) or an XOFF (output stops) had been received.
int32_t ComSetXon(int16_t port);
int32_t ComSetXoff(int16_t port);

// 1 when the line is on, else 0.
int16_t ComGetCts(int16_t port);
int16_t ComGetDsr(int16_t port);
int16_t ComGetDcd(int16_t port);

// 1 once a count, read or write on the port has found its line hung up; asks the device nothing.
int16_t ComHungUp(int16_t port);

}  // namespace corvanta
