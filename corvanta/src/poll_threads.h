// The poll threads and their handles. A handle is a non-zero 32-bit number naming one thread;
// closing it forgets the number. Every thread started is joined once it has ended: before a new
// thread starts (which first waits for the threads of earlier runs, so that no slot is ever
// served by two threads at once), when a handle is closed, and when the library goes.
#pragma once

#include <cstdint>

namespace corvanta {

struct PollThreadStart {
  // The handle of the thread that serves: the new one, or the one that already ran; for a slot
  // whose thread could not start, or that has none, what its entry held (0 when none).
  uint32_t handle = 0;
  // A thread was to be started and could not be.
  bool failed = false;
};

// Starts the main poll thread (slot 0) or a slot's poll thread (1 to 8), unless a poll thread of
// the current run still serves it: the main thread or, for the main thread, any thread.
PollThreadStart StartPollThread(int16_t slot);

// The handle that the main thread's (slot 0) or a slot's entry holds; 0 until one started.
uint32_t PollThreadHandle(int16_t slot);

// Forgets the handle; non-zero when it named a thread.
int32_t ClosePollThreadHandle(uint32_t handle);

}  // namespace corvanta
