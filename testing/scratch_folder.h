// A fresh folder for one test or benchmark run, removed with everything in it when the object
// goes. Nothing of the run can work without it, so failing to make it throws.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace quorvant::testing {

class ScratchFolder {
 public:
  // mkdtemp lets only the owner in. A test that runs a step as a user without rights in the folder
  // needs that user to be able to enter it.
  enum Access { kOwnerOnly, kOthersMayEnter };

  explicit ScratchFolder(Access access = kOwnerOnly) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
    if (access == kOthersMayEnter) {
      ::chmod(path_.c_str(), 0755);
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quorvant::testing
