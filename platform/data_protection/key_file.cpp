#include "platform/data_protection/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/private_files/private_files.h"

namespace platform {
namespace {

std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Reads the key from an existing file; MISSING tells whether there was no file at all. A key file
// of ours that others may read becomes ours alone, as the store beside it does.
std::optional<MachineKey> ReadExisting(const std::filesystem::path& path, bool& missing,
                                       std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  missing = fd < 0 && errno == ENOENT;
  if (fd < 0) {
    error = Reason("cannot open the key file");
    return std::nullopt;
  }
  ClosePrivateFileToOthers(fd);
  MachineKey key{};
  struct stat info {};
  ssize_t got = -1;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      info.st_size == static_cast<off_t>(key.size())) {
    got = read(fd, key.data(), key.size());
  }
  close(fd);
  if (got != static_cast<ssize_t>(key.size())) {
    sodium_memzero(key.data(), key.size());
    error = "the key file holds no key";
    return std::nullopt;
  }
  return key;
}

// Writes a new key into a private temporary file and links it to PATH, so that no reader ever sees
// a half-written key and a key made by another process at the same moment wins over ours.
bool CreateKeyFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ignored;
  CreatePrivateFolders(path.parent_path(), ignored);
  std::string temporary = (path.parent_path() / ".machine.key.XXXXXX").string();
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = Reason("cannot create the key file");
    return false;
  }
  MachineKey key{};
  randombytes_buf(key.data(), key.size());
  bool written =
      fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, key.data(), key.size()) && fsync(fd) == 0;
  sodium_memzero(key.data(), key.size());
  close(fd);
  bool linked = written && (link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
  if (!linked) {
    error = Reason("cannot write the key file");
  }
  unlink(temporary.c_str());
  return linked;
}

}  // namespace

std::optional<MachineKey> ReadKeyFile(const std::filesystem::path& path, bool create,
                                      std::string& error) {
  bool missing = false;
  std::optional<MachineKey> key = ReadExisting(path, missing, error);
  if (key || !missing || !create) {
    return key;
  }
  if (!CreateKeyFile(path, error)) {
    return std::nullopt;
  }
  return ReadExisting(path, missing, error);
}

}  // namespace platform
