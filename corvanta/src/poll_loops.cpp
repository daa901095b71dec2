#include "corvanta/src/poll_loops.h"

#include <array>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "corvanta/src/host_window_table.h"
#include "corvanta/src/poll_run.h"
#include "corvanta/src/serial_byte_io.h"
#include "corvanta/src/slot_table.h"
#include "corvanta/src/standard_error_line.h"

namespace corvanta {

namespace {

constexpr std::chrono::milliseconds kTurn{1};
constexpr const char* kHeartbeat = "1";

// Calls the handler when bytes wait on the port; true when bytes still wait after it.
bool Serve(const SlotService& service) {
  if (ComBytesWaiting(service.port) == 0) {
    return false;
  }
  if (service.handler != nullptr) {
    // A handler is outside code; what it throws must not end the host.
    try {
      service.handler(service.port);
    } catch (...) {
      LogLine("the protocol handler of port " + std::to_string(service.port) + " threw");
    }
  }
  return ComBytesWaiting(service.port) > 0;
}

}  // namespace

void PollAllSlots(uint64_t run) {
  std::array<bool, kLastSlot + 1> left{};
  std::vector<int16_t> watched;
  while (Running(run)) {
    SetSetWindowText(0, kHeartbeatWindow, kHeartbeat);
    watched.clear();
    for (int16_t slot = kFirstSlot; slot <= kLastSlot; ++slot) {
      SlotService service = ServiceOf(slot);
      if (service.active && !left[slot]) {
        watched.push_back(service.port);
      }
    }
    ComWaitForAnyInput(watched, kTurn);
    for (int16_t slot = kFirstSlot; slot <= kLastSlot && Running(run); ++slot) {
      SlotService service = ServiceOf(slot);
      left[slot] = service.active && Serve(service);
    }
  }
}

void PollSlot(int16_t slot, uint64_t run) {
  bool ignoring_flags = slot == kLastSlot;
  bool left = false;
  while (Running(run)) {
    SetSetWindowText(slot, kHeartbeatWindow, kHeartbeat);
    SlotService service = ServiceOf(slot, ignoring_flags);
    bool watch = service.active && !left;
    ComWaitForAnyInput({&service.port, watch ? 1u : 0u}, kTurn);
    service = ServiceOf(slot, ignoring_flags);
    left = Running(run) && service.active && Serve(service);
  }
}

}  // namespace corvanta
