// A process list for tests: the names the test sets, or no snapshot at all.
#pragma once

#include "platform/process_list/process_list.h"

namespace platform {

class FakeProcessList : public ProcessList {
 public:
  void SetNames(std::vector<std::string> names) { names_ = std::move(names); }
  void FailSnapshots() { names_.reset(); }

  std::optional<std::vector<std::string>> ExecutableNames() override { return names_; }

 private:
  std::optional<std::vector<std::string>> names_ = std::vector<std::string>{};
};

}  // namespace platform
