#include "corvanta/src/host_window_table.h"

#include <atomic>

#include "corvanta/src/host_sinks.h"
#include "corvanta/src/poll_run.h"

namespace corvanta {

namespace {

// Each word is atomic: the host's calls write a set while poll threads read it.
std::array<std::array<std::atomic<CorvantaWindow>, kSetWindows>, kWindowSets> host_window_table;

bool IsSet(int32_t set) {
  return set >= 0 && set < kWindowSets;
}

}  // namespace

void SetWindowSet(int16_t set, const SlotWindowSet& windows) {
  if (!IsSet(set)) {
    return;
  }
  for (int word = 0; word < kSetWindows; ++word) {
    host_window_table[set][word] = windows[word];
  }
}

CorvantaWindow SetWindow(int16_t set, int word) {
  return IsSet(set) && word >= 0 && word < kSetWindows ? host_window_table[set][word].load() : 0;
}

std::optional<int16_t> ReportingSet(int32_t slot) {
  if (ThreadMode() != 1) {
    return 0;
  }
  return IsSet(slot) ? std::optional<int16_t>(static_cast<int16_t>(slot)) : std::nullopt;
}

bool SetSetWindowText(int16_t set, int word, const char* text) {
  return SetHostWindowText(SetWindow(set, word), text);
}

}  // namespace corvanta
