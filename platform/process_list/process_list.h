// The process-list stand-in: a snapshot of the running programs by the base name of their
// executables, as the configuration program needs it to find the keyboard service's process.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ProcessList {
 public:
  virtual ~ProcessList() = default;

  // The executable base name of every process of this program's user running now, in no set
  // order; nothing when no snapshot can be taken.
  virtual std::optional<std::vector<std::string>> ExecutableNames() = 0;
};

// The processes of /proc (or of another folder laid out like it) whose real user is USER: a
// program of the same name that another user runs is none of this user's business. A process's
// name is the base name of its executable (/proc/PID/exe), else, where that cannot be read (a
// kernel thread), its command name (/proc/PID/comm); a process that ends during the walk, or has
// ended and is not yet reaped, is skipped.
class ProcProcessList : public ProcessList {
 public:
  explicit ProcProcessList(std::filesystem::path proc_root = "/proc", uid_t user = getuid());

  std::optional<std::vector<std::string>> ExecutableNames() override;

 private:
  std::filesystem::path proc_root_;
  uid_t user_;
};

}  // namespace platform
