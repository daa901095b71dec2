#include "corvanta/src/poll_threads.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "corvanta/src/poll_loops.h"
#include "corvanta/src/poll_run.h"
#include "corvanta/src/slot_table.h"

namespace corvanta {

namespace {

struct PollThread {
  int16_t slot = 0;
  uint64_t run = 0;
  std::atomic<bool> ended{false};
  std::thread thread;
};

class PollThreads {
 public:
  // The library goes (the process ends, or it is unloaded): no thread may run on in its code.
  ~PollThreads() {
    SetRun(0, ThreadMode());
    JoinEnding();
  }

  PollThreadStart Start(int16_t slot) {
    std::lock_guard starting(starting_);
    JoinEnding();
    std::lock_guard lock(mutex_);
    for (const std::shared_ptr<PollThread>& thread : threads_) {
      bool serves = slot == 0 || thread->slot == 0 || thread->slot == slot;
      if (serves && !thread->ended && Running(thread->run)) {
        return {handles_[slot], false};
      }
    }
    auto thread = std::make_shared<PollThread>();
    thread->slot = slot;
    thread->run = CurrentRun();
    try {
      thread->thread = std::thread([raw = thread.get()] {
        if (raw->slot == 0) {
          PollAllSlots(raw->run);
        } else {
          PollSlot(raw->slot, raw->run);
        }
        raw->ended = true;
      });
    } catch (...) {
      handles_[slot] = 0;
      return {0, true};
    }
    uint32_t handle = NewHandle();
    open_[handle] = thread;
    threads_.push_back(std::move(thread));
    handles_[slot] = handle;
    return {handle, false};
  }

  uint32_t Handle(int16_t slot) {
    std::lock_guard lock(mutex_);
    return slot >= 0 && slot <= kLastSlot ? handles_[slot] : 0;
  }

  int32_t Close(uint32_t handle) {
    std::lock_guard lock(mutex_);
    bool named = open_.erase(handle) != 0;
    std::erase_if(threads_, [](const std::shared_ptr<PollThread>& thread) {
      if (!thread->ended) {
        return false;
      }
      Join(*thread);
      return true;
    });
    return named ? 1 : 0;
  }

 private:
  // Joins, unless it is the calling thread (a handler that starts or stops threads).
  static void Join(PollThread& thread) {
    if (!thread.thread.joinable()) {
      return;
    }
    if (thread.thread.get_id() == std::this_thread::get_id()) {
      thread.thread.detach();
    } else {
      thread.thread.join();
    }
  }

  // Waits for the threads that have ended or are ending (their run is over), outside the lock.
  void JoinEnding() {
    std::vector<std::shared_ptr<PollThread>> ending;
    {
      std::lock_guard lock(mutex_);
      std::erase_if(threads_, [&](const std::shared_ptr<PollThread>& thread) {
        if (thread->ended || !Running(thread->run)) {
          ending.push_back(thread);
          return true;
        }
        return false;
      });
    }
    for (const std::shared_ptr<PollThread>& thread : ending) {
      Join(*thread);
    }
  }

  uint32_t NewHandle() {
    do {
      ++last_handle_;
    } while (last_handle_ == 0 || open_.count(last_handle_) != 0);
    return last_handle_;
  }

  std::mutex starting_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<PollThread>> threads_;
  std::map<uint32_t, std::shared_ptr<PollThread>> open_;
  std::array<uint32_t, kLastSlot + 1> handles_{};
  uint32_t last_handle_ = 0;
};

PollThreads& Threads() {
  static PollThreads threads;
  return threads;
}

}  // namespace

PollThreadStart StartPollThread(int16_t slot) {
  return Threads().Start(slot);
}

uint32_t PollThreadHandle(int16_t slot) {
  return Threads().Handle(slot);
}

int32_t ClosePollThreadHandle(uint32_t handle) {
  return Threads().Close(handle);
}

}  // namespace corvanta
