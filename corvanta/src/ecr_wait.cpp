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

bool WaitEcrByte(int16_t port, std::chrono::milliseconds wait) {
  Clock::time_point end = Clock::now() + wait;
  while (true) {
    SetHostWindowText(RefreshWindow(), kRefreshText);
    if (ComBytesWaiting(port) > 0) {
      return true;
    }
    Clock::time_point now = Clock::now();
    if (now > end) {
      return false;
    }
    ComWaitForInput(port, std::clamp(std::chrono::ceil<std::chrono::milliseconds>(end - now),
                                     std::chrono::milliseconds(0), kTurn));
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
