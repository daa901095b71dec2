// A process list for tests: the names the test sets, or no snapshot at all; the names may change
// after a number of snapshots, as a process ends while a program keeps looking for it.
#pragma once

#include <cstddef>

#include "platform/process_list/process_list.h"

namespace platform {

class FakeProcessList : public ProcessList {
 public:
  void SetNames(std::vector<std::string> names) { names_ = std::move(names); }
  void FailSnapshots() { names_.reset(); }
  // From the snapshot after the next SNAPSHOTS on, the names are LATER.
  void SetNamesAfter(std::size_t snapshots, std::vector<std::string> later) {
    snapshots_until_later_ = snapshots;
    later_ = std::move(later);
  }

  std::optional<std::vector<std::string>> ExecutableNames() override {
    if (later_ && snapshots_until_later_-- == 0) {
      names_ = std::move(*later_);
      later_.reset();
    }
    return names_;
  }

 private:
  std::optional<std::vector<std::string>> names_ = std::vector<std::string>{};
  std::optional<std::vector<std::string>> later_;
  std::size_t snapshots_until_later_ = 0;
};

}  // namespace platform
