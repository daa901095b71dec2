#include "corvanta/src/ecr_wait.h"

#include <algorithm>
#include <cstdio>

#include "corvanta/src/ecr_link_state.h"
#include "corvanta/src/host_sinks.h"
#include "corvanta/src/serial_byte_io.h"

namespace corvanta {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kTurn{1};
constexpr const char* kRefreshText = "REF";

}  // namespace

// A turn's look for a byte is its block on the port: one call that returns at once when a byte
// waits, so a byte that is there costs the wait nothing beyond the read that follows.
bool WaitEcrByte(int16_t port, std::chrono::milliseconds wait) {
  Clock::time_point end = Clock::now() + wait;
  while (true) {
    SetHostWindowText(RefreshWindow(), kRefreshText);
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (ComWaitForInput(port, std::clamp(left, std::chrono::milliseconds(0), kTurn))) {
      return true;
    }
    if (Clock::now() > end) {
      return false;
    }
  }
}

bool ExpectEcrByte(int16_t port, uint8_t expected) {
  if (!WaitEcrByte(port, kEcrAckWait)) {
    return false;
  }
  uint8_t received = ComGetByte(port);
  if (received == expected) {
    return true;
  }
  char text[64];
  std::snprintf(text, sizeof text, "\n---->Expected: %02X, Received: %02X", expected, received);
  ShowHostMessageBox(text, "error");
  return false;
}

}  // namespace corvanta
