#include "platform/private_files/private_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& error) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (std::filesystem::create_directory(partial, error)) {
      std::filesystem::permissions(partial, std::filesystem::perms::owner_all, error);
    }
    if (error) {
      return false;
    }
  }
  return true;
}

void ClosePrivateFileToOthers(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
      (info.st_mode & 077) != 0) {
    ::fchmod(fd, info.st_mode & 07700);
  }
}

}  // namespace platform
