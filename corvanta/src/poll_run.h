// RunFlag and ThreadMode, which ProcStatus sets, and the run a poll thread belongs to.
//
// A thread serves while RunFlag is non-zero and no stop or new start has come since it started. So
// a thread started before a stop never turns after it, and one started while RunFlag was 0 never
// turns at all, even when RunFlag is set again.
#pragma once

#include <cstdint>

namespace corvanta {

// 1: one poll thread a slot, look-ups and views report to the caller's slot; else one main poll
// thread, and they report to window set 0.
uint8_t ThreadMode();

// Sets ThreadMode, then RunFlag; run 0 is a stop, which ends every run begun before it, and a
// non-zero run after 0 begins a new run.
void SetRun(int16_t run, uint8_t mode);

// The run that a thread started now belongs to.
uint64_t CurrentRun();
// True while RunFlag is non-zero and the run is the current one.
bool Running(uint64_t run);

}  // namespace corvanta
