#include "corvanta/src/poll_run.h"

#include <atomic>

namespace corvanta {

namespace {

constexpr int kFlagBits = 16;
constexpr uint64_t kFlagMask = 0xFFFF;

std::atomic<uint8_t> thread_mode{0};
// The run's number above RunFlag, in one word, so that a thread reads both at once.
std::atomic<uint64_t> run_state{0};

}  // namespace

uint8_t ThreadMode() {
  return thread_mode.load();
}

void SetRun(int16_t run, uint8_t mode) {
  thread_mode = mode;
  uint64_t flag = static_cast<uint16_t>(run);
  uint64_t state = run_state.load();
  uint64_t next = 0;
  do {
    bool new_run = flag == 0 || (state & kFlagMask) == 0;
    next = ((state >> kFlagBits) + (new_run ? 1 : 0)) << kFlagBits | flag;
  } while (!run_state.compare_exchange_weak(state, next));
}

uint64_t CurrentRun() {
  return run_state.load() >> kFlagBits;
}

bool Running(uint64_t run) {
  uint64_t state = run_state.load();
  return (state & kFlagMask) != 0 && state >> kFlagBits == run;
}

}  // namespace corvanta
