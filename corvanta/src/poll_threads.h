// The poll threads and their handles. A handle is a non-zero 32-bit number naming one thread;
// closing it forgets the number. No call here waits for a poll thread: a host's window thread
// starts and stops them while they wait for it in its window-text sink. A new thread instead
// waits, before its first turn, for the threads of earlier runs that served its slots, so that no
// slot is ever served by two threads at once. Threads that ended are joined by the next call,
// outside its lock, and every thread is joined when the library goes.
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
