#include "testing/store_holder.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace quorvant::testing {

StoreHolder::StoreHolder(const std::filesystem::path& file, const std::string& sql) {
  int ready[2];
  int release[2];
  if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipes for the store holder");
  }
  pid_ = ::fork();
  if (pid_ < 0) {
    throw std::runtime_error("cannot fork the store holder");
  }
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    sqlite3* db = nullptr;
    const bool holds = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                       sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    const char answer = holds ? 'y' : 'n';
    char byte = 0;
    // The parent's end of the release pipe closes when it releases the hold, or when it dies.
    if (::write(ready[1], &answer, 1) == 1) {
      while (::read(release[0], &byte, 1) > 0) {
      }
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char answer = 'n';
  holds_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
  ::close(ready[0]);
  release_ = release[1];
}

void StoreHolder::Release() {
  if (release_ >= 0) {
    ::close(release_);
    release_ = -1;
  }
  if (pid_ > 0) {
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

}  // namespace quorvant::testing
