// A limit on the size of the files this process writes, for a scope, as a full disk stops a write
// halfway: a write past it fails with EFBIG instead of the signal that would end the test.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace quorvant::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    ignored_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, ignored_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  sighandler_t ignored_ = SIG_DFL;
};

}  // namespace quorvant::testing
