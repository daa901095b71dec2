#include "corvanta/src/poll_run.h"

#include <atomic>

namespace corvanta {

namespace {

std::atomic<int16_t> run_flag{0};
std::atomic<uint8_t> thread_mode{0};
// The number of stops so far names the current run.
std::atomic<uint64_t> stops{0};

}  // namespace

int16_t RunFlag() {
  return run_flag.load();
}

uint8_t ThreadMode() {
  return thread_mode.load();
}

void SetRun(int16_t run, uint8_t mode) {
  thread_mode = mode;
  if (run == 0) {
    ++stops;
  }
  run_flag = run;
}

uint64_t CurrentRun() {
  return stops.load();
}

bool Running(uint64_t run) {
  return run_flag.load() != 0 && stops.load() == run;
}

}  // namespace corvanta
