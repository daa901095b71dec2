#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <random>

#include "keyboards/key_map_file/key_map_file.h"

namespace keyboards {
namespace {

// A temporary file of the map "Keyb1.kcf" is ".Keyb1.kcf." and a number of up to this many digits.
constexpr std::size_t kTemporaryDigits = 6;
constexpr unsigned kTemporaryNumbers = 1000000;
// A write takes milliseconds; a temporary file this old was left by a write that never ended.
constexpr time_t kStaleTemporarySeconds = 60;

std::string TemporaryPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) {
    return false;
  }
  const std::string_view number = name.substr(prefix.size());
  return !number.empty() && number.size() <= kTemporaryDigits &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string FolderOf(const std::filesystem::path& target) {
  return target.parent_path().empty() ? "." : target.parent_path().string();
}

// Opens a new file beside TARGET under a name that no other file has, with the permissions a new
// file gets; -1 when none can be made.
int OpenTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    temporary = target;
    temporary.replace_filename(TemporaryPrefix(target) +
                               std::to_string(random() % kTemporaryNumbers));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

// Removes the temporary files of the map at TARGET that writes killed midway left behind. Only
// regular files older than any write are taken, so that another program's write under way keeps
// its file.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  DIR* folder = opendir(FolderOf(target).c_str());
  if (folder == nullptr) {
    return;
  }
  const std::string prefix = TemporaryPrefix(target);
  const time_t stale_before = time(nullptr) - kStaleTemporarySeconds;
  while (const dirent* entry = readdir(folder)) {
    struct stat info {};
    if (IsTemporaryName(entry->d_name, prefix) &&
        fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_mtime < stale_before) {
      unlinkat(dirfd(folder), entry->d_name, 0);
    }
  }
  closedir(folder);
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
void SyncFolder(const std::filesystem::path& target) {
  const int fd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
  RemoveStaleTemporaries(target);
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
  SyncFolder(target);
  return true;
}

}  // namespace keyboards
