#include "corvanta/src/poll_threads.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "corvanta/src/poll_loops.h"
#include "corvanta/src/poll_run.h"
#include "corvanta/src/slot_table.h"

namespace corvanta {

namespace {

struct PollThread {
  int16_t slot = 0;
  uint64_t run = 0;
  // Set when the thread will call nothing more; it then only returns.
  std::atomic<bool> ended{false};
  std::thread thread;

  // The main thread serves every slot.
  bool Serves(int16_t other) const { return slot == 0 || other == 0 || slot == other; }
};

using Threads = std::vector<std::shared_ptr<PollThread>>;

// Joins, unless it is the calling thread: a handler that ends the process unloads the library on
// its poll thread.
void Join(PollThread& thread) {
  if (thread.thread.get_id() == std::this_thread::get_id()) {
    thread.thread.detach();
  } else if (thread.thread.joinable()) {
    thread.thread.join();
  }
}

void Body(PollThread& self, Threads before) {
  for (const std::shared_ptr<PollThread>& thread : before) {
    thread->ended.wait(false);
  }
  before.clear();
  if (self.slot == 0) {
    PollAllSlots(self.run);
  } else {
    PollSlot(self.slot, self.run);
  }
  self.ended = true;
  self.ended.notify_all();
}

class PollThreadTable {
 public:
  // The library goes (the process ends, or it is unloaded): no thread may run on in its code. A
  // handler may still start a thread while the others are joined; that one ends at once.
  ~PollThreadTable() {
    SetRun(0, ThreadMode());
    for (;;) {
      Threads all;
      {
        std::lock_guard lock(mutex_);
        all.swap(threads_);
      }
      if (all.empty()) {
        return;
      }
      for (const std::shared_ptr<PollThread>& thread : all) {
        Join(*thread);
      }
    }
  }

  PollThreadStart Start(int16_t slot) {
    Threads ended;
    PollThreadStart start = Locked(ended, [&] { return StartLocked(slot); });
    JoinAll(ended);
    return start;
  }

  uint32_t Handle(int16_t slot) {
    Threads ended;
    uint32_t handle = Locked(ended, [&] { return handles_[slot]; });
    JoinAll(ended);
    return handle;
  }

  int32_t Close(uint32_t handle) {
    Threads ended;
    int32_t closed = Locked(ended, [&] { return open_.erase(handle) != 0 ? 1 : 0; });
    JoinAll(ended);
    return closed;
  }

 private:
  // Runs touch under the lock, and takes the threads that have ended out of the table into
  // ended, for the caller to join once the lock is released.
  template <typename Touch>
  std::invoke_result_t<Touch> Locked(Threads& ended, Touch touch) {
    std::lock_guard lock(mutex_);
    std::erase_if(threads_, [&](const std::shared_ptr<PollThread>& thread) {
      if (!thread->ended) {
        return false;
      }
      ended.push_back(thread);
      return true;
    });
    return touch();
  }

  static void JoinAll(const Threads& threads) {
    for (const std::shared_ptr<PollThread>& thread : threads) {
      Join(*thread);
    }
  }

  PollThreadStart StartLocked(int16_t slot) {
    Threads before;
    for (const std::shared_ptr<PollThread>& thread : threads_) {
      if (!thread->Serves(slot)) {
        continue;
      }
      if (Running(thread->run)) {
        return {handles_[slot], false};
      }
      before.push_back(thread);
    }
    auto thread = std::make_shared<PollThread>();
    thread->slot = slot;
    thread->run = CurrentRun();
    try {
      thread->thread = std::thread(Body, std::ref(*thread), std::move(before));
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

  uint32_t NewHandle() {
    do {
      ++last_handle_;
    } while (last_handle_ == 0 || open_.count(last_handle_) != 0);
    return last_handle_;
  }

  std::mutex mutex_;
  // The threads not yet joined, in the order they started.
  Threads threads_;
  std::map<uint32_t, std::shared_ptr<PollThread>> open_;
  std::array<uint32_t, kLastSlot + 1> handles_{};
  uint32_t last_handle_ = 0;
};

PollThreadTable& Table() {
  static PollThreadTable table;
  return table;
}

}  // namespace

PollThreadStart StartPollThread(int16_t slot) {
  return Table().Start(slot);
}

uint32_t PollThreadHandle(int16_t slot) {
  return slot >= 0 && slot <= kLastSlot ? Table().Handle(slot) : 0;
}

int32_t ClosePollThreadHandle(uint32_t handle) {
  return Table().Close(handle);
}

}  // namespace corvanta
