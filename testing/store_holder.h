// Another program holding the settings store, for tests of a busy or locked store.
//
// It is a child process that opens the store on a connection of its own and runs SQL on it (BEGIN
// IMMEDIATE, an exclusive lock). It keeps what that took until it is released.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quorvant::testing {

class StoreHolder {
 public:
  // Returns once the child has run SQL; Holds tells whether it ran without an error.
  StoreHolder(const std::filesystem::path& file, const std::string& sql);
  ~StoreHolder() { Release(); }
  StoreHolder(const StoreHolder&) = delete;
  StoreHolder& operator=(const StoreHolder&) = delete;

  bool Holds() const { return holds_; }

  // Ends the child, and with it what it held.
  void Release();

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holds_ = false;
};

}  // namespace quorvant::testing
