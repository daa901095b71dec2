#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "keyboards/key_map_file/key_map_file.h"

namespace keyboards {
namespace {

// Opens a new file beside TARGET under a name that no other file has, with the permissions a new
// file gets; -1 when none can be made.
int OpenTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    temporary = target;
    temporary.replace_filename("." + target.filename().string() + "." +
                               std::to_string(random() % 1000000));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// The folder's entry of the renamed file reaches the disk too.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

std::string KeyMapFileLine(std::string_view entry) {
  std::string line;
  line.reserve(entry.size() + 4);
  line.push_back('"');
  for (char c : entry) {
    line.push_back(c == '"' ? '\'' : c);
  }
  line.append("\"\r\n");
  return line;
}

std::string FormatKeyMapFile(std::span<const std::string> entries) {
  std::string file;
  for (const std::string& entry : entries) {
    file += KeyMapFileLine(entry);
  }
  return file;
}

bool WriteKeyMapFile(const std::filesystem::path& path, std::span<const std::string> entries) {
  // A link keeps leading to the map: the file it names is the one replaced.
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  if (error || target.filename().empty()) {
    return false;
  }
  struct stat old_file {};
  const bool replacing = stat(target.c_str(), &old_file) == 0;
  if (replacing && !S_ISREG(old_file.st_mode)) {
    return false;
  }
  std::filesystem::path temporary;
  const int fd = OpenTemporaryBeside(target, temporary);
  if (fd < 0) {
    return false;
  }
  bool whole = true;
  if (replacing) {
    // The map keeps the old file's permissions and, where this user may give them, its owners.
    const bool other_owners = old_file.st_uid != geteuid() || old_file.st_gid != getegid();
    if (other_owners && fchown(fd, old_file.st_uid, old_file.st_gid) != 0 && errno != EPERM) {
      whole = false;
    }
    whole = whole && fchmod(fd, old_file.st_mode & 07777) == 0;
  }
  // The old map stays as it was until the new one is whole on the disk.
  whole = whole && WriteAll(fd, FormatKeyMapFile(entries)) && fsync(fd) == 0;
  whole = close(fd) == 0 && whole;
  if (!whole || rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

}  // namespace keyboards
