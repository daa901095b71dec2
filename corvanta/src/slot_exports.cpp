// The exports of the slots and their poll threads: each reads its 32-bit arguments as the serial
// exports do and lets nothing thrown past it.
#include <array>

#include "corvanta/corvanta.h"
#include "corvanta/src/activity_windows.h"
#include "corvanta/src/export_arguments.h"
#include "corvanta/src/host_sinks.h"
#include "corvanta/src/host_window_table.h"
#include "corvanta/src/lookup_tables.h"
#include "corvanta/src/poll_run.h"
#include "corvanta/src/poll_threads.h"
#include "corvanta/src/slot_table.h"

namespace {

using corvanta::Guarded;
using corvanta::Low16;
using corvanta::WindowOf;

constexpr const char* kThreadNotCreated = "Error creating READ thread";

// What createThr and createThrTH set before they start a thread.
void SetUp(int16_t set, const char* folder, const std::array<int32_t, 12>& windows, int32_t rx,
           int32_t tx) {
  corvanta::SlotWindowSet set_windows;
  for (size_t i = 0; i < windows.size(); ++i) {
    set_windows[i] = WindowOf(windows[i]);
  }
  corvanta::SetWindowSet(set, set_windows);
  corvanta::SetActivityWindows(WindowOf(rx), WindowOf(tx));
  corvanta::SetDatabaseFolder(folder);
}

}  // namespace

extern "C" {

void SetActivitePort(int32_t slot, int32_t port, int32_t enable1, int32_t enable2, const char*,
                     const char* plugin, const char* handler, int32_t protocol_index) {
  Guarded([&] {
    corvanta::ConfigureSlot(Low16(slot), Low16(port), Low16(enable1), Low16(enable2), plugin,
                            handler, Low16(protocol_index));
  });
}

int16_t ProcStatus(int32_t run, int32_t mode) {
  return Guarded([&]() -> int16_t {
    uint8_t thread_mode = corvanta::Low8(mode);
    corvanta::SetRun(Low16(run), thread_mode);
    if (Low16(run) != 0) {
      // The xBase reader needs no initialisation: the kit's "done".
      return 0;
    }
    if (thread_mode != 1) {
      return static_cast<int16_t>(corvanta::ClosePollThreadHandle(corvanta::PollThreadHandle(0)));
    }
    int32_t closed = 0;
    for (int16_t slot = corvanta::kFirstSlot; slot <= corvanta::kLastSlot; ++slot) {
      if (corvanta::SlotEnabled(slot)) {
        closed = corvanta::ClosePollThreadHandle(corvanta::PollThreadHandle(slot));
      }
    }
    return static_cast<int16_t>(closed);
  });
}

int32_t createThr(const char* folder, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4,
                  int32_t w5, int32_t w6, int32_t w7, int32_t w8, int32_t w9, int32_t w10,
                  int32_t w11, int32_t rx, int32_t tx) {
  return Guarded([&]() -> int32_t {
    SetUp(0, folder, {w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11}, rx, tx);
    corvanta::PollThreadStart start = corvanta::StartPollThread(0);
    if (start.failed) {
      corvanta::ShowHostMessageBox(kThreadNotCreated, "");
    }
    return static_cast<int32_t>(start.handle);
  });
}

int32_t createThrTH(const char* folder, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4,
                    int32_t w5, int32_t w6, int32_t w7, int32_t w8, int32_t w9, int32_t w10,
                    int32_t w11, int32_t rx, int32_t tx, int32_t slot) {
  return Guarded([&]() -> int32_t {
    int16_t set = Low16(slot);
    if (set < 0 || set >= corvanta::kWindowSets) {
      return 0;
    }
    SetUp(set, folder, {w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11}, rx, tx);
    if (!corvanta::IsSlot(set)) {
      return 0;
    }
    if (!corvanta::SlotEnabled(set)) {
      return static_cast<int32_t>(corvanta::PollThreadHandle(set));
    }
    corvanta::PollThreadStart start = corvanta::StartPollThread(set);
    if (start.failed) {
      corvanta::ShowHostMessageBox(kThreadNotCreated, "Error");
    }
    return static_cast<int32_t>(start.handle);
  });
}

}  // extern "C"
