// The system calls that a running process makes, counted by the kernel's own tracepoint at the
// entry of every system call (raw_syscalls:sys_enter) through perf events, for every thread the
// process has when the count starts and every thread those threads make later.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SyscallCounter {
 public:
  // Nothing, with the reason in ERROR, where the kernel lets this process count no other's system
  // calls (counting another's needs root or CAP_PERFMON, and a mounted tracefs).
  static std::unique_ptr<SyscallCounter> Start(pid_t pid, std::string& error);
  ~SyscallCounter();
  SyscallCounter(const SyscallCounter&) = delete;
  SyscallCounter& operator=(const SyscallCounter&) = delete;

  // The system calls since the start.
  uint64_t Count() const;

 private:
  explicit SyscallCounter(std::vector<int> counters) : counters_(std::move(counters)) {}

  std::vector<int> counters_;  // one perf event a thread
};
