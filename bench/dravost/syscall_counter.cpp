/*
 * Opens one perf counter on the raw_syscalls:sys_enter tracepoint for each thread listed under
 * /proc/PID/task, with inherit set so that threads those threads start later are counted too.
 * Count sums the counters' current values, and the destructor closes them. Start reports failure
 * as null with a reason in its error string, closing any counters it had already opened.
 */
#include "bench/dravost/syscall_counter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The tracepoint's number, from tracefs where it is mounted; 0 when neither place has it.
uint64_t SyscallEntryTracepoint() {
  // The tracefs mount point is tried first, then its older place under debugfs; the first readable
  // id is used.
  for (const char* tracefs : {"/sys/kernel/tracing", "/sys/kernel/debug/tracing"}) {
    std::ifstream id(std::string(tracefs) + "/events/raw_syscalls/sys_enter/id");
    uint64_t number = 0;
    if (id >> number) {
      return number;
    }
  }
  return 0;
}

}  // namespace

std::unique_ptr<SyscallCounter> SyscallCounter::Start(pid_t pid, std::string& error) {
  const uint64_t tracepoint = SyscallEntryTracepoint();
  if (tracepoint == 0) {
    error = "no tracefs with the raw_syscalls:sys_enter tracepoint";
    return nullptr;
  }
  perf_event_attr attributes{};
  attributes.type = PERF_TYPE_TRACEPOINT;
  attributes.size = sizeof attributes;
  attributes.config = tracepoint;
  attributes.inherit = 1;
  std::vector<int> counters;
  std::error_code listing;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  // With the error_code form, a process that has already gone gives an empty listing instead of
  // throwing, and the empty check below catches it.
  for (const auto& task : std::filesystem::directory_iterator(tasks, listing)) {
    const pid_t thread = static_cast<pid_t>(std::stol(task.path().filename().string()));
    const long fd = syscall(SYS_perf_event_open, &attributes, thread, -1, -1, PERF_FLAG_FD_CLOEXEC);
    if (fd >= 0) {
      counters.push_back(static_cast<int>(fd));
    } else if (errno != ESRCH) {
      error = std::string("the kernel counts no system calls of another process: ") +
              std::strerror(errno);
      for (int counter : counters) {
        close(counter);
      }
      return nullptr;
    }
  }
  if (counters.empty()) {
    error = "the process has no threads to count";
    return nullptr;
  }
  return std::unique_ptr<SyscallCounter>(new SyscallCounter(std::move(counters)));
}

SyscallCounter::~SyscallCounter() {
  for (int counter : counters_) {
    close(counter);
  }
}

uint64_t SyscallCounter::Count() const {
  uint64_t total = 0;
  for (int counter : counters_) {
    uint64_t count = 0;
    // A short read leaves that thread's count out of the total instead of failing the whole count.
    if (read(counter, &count, sizeof count) == sizeof count) {
      total += count;
    }
  }
  return total;
}
