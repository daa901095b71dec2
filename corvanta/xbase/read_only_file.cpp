#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "corvanta/xbase/page_source.h"

namespace corvanta::xbase {

namespace {

class ReadOnlyFile : public PageSource {
 public:
  ReadOnlyFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~ReadOnlyFile() override { close(fd_); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  uint64_t Size() const override { return size_; }

  bool Read(uint64_t offset, void* out, size_t size) const override {
    auto* bytes = static_cast<char*>(out);
    while (size > 0) {
      ssize_t got = pread(fd_, bytes, size, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        return false;
      }
      bytes += got;
      offset += static_cast<uint64_t>(got);
      size -= static_cast<size_t>(got);
    }
    return true;
  }

 private:
  const int fd_;
  const uint64_t size_;
};

std::string WithCase(std::string_view text, int (*change)(int)) {
  std::string changed(text);
  for (char& c : changed) {
    c = static_cast<char>(change(static_cast<unsigned char>(c)));
  }
  return changed;
}

}  // namespace

std::unique_ptr<PageSource> OpenReadOnlyFile(const std::string& path) {
  // Without O_NONBLOCK the open of a pipe would wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return nullptr;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<ReadOnlyFile>(fd, static_cast<uint64_t>(status.st_size));
}

std::unique_ptr<PageSource> OpenReadOnlyWithoutCase(const std::string& base_path,
                                                    std::string_view extension) {
  std::string given(extension);
  std::string upper = WithCase(extension, ::toupper);
  std::string lower = WithCase(extension, ::tolower);
  for (const std::string* ending : {&given, &upper, &lower}) {
    if (ending != &given && *ending == given) {
      continue;
    }
    if (std::unique_ptr<PageSource> file = OpenReadOnlyFile(base_path + *ending)) {
      return file;
    }
  }
  size_t slash = base_path.rfind('/');
  std::string folder = slash == std::string::npos ? "./" : base_path.substr(0, slash + 1);
  std::string wanted = base_path.substr(slash == std::string::npos ? 0 : slash + 1);
  wanted += extension;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) {
    return nullptr;
  }
  std::unique_ptr<PageSource> found;
  while (dirent* entry = readdir(listing)) {
    if (strcasecmp(entry->d_name, wanted.c_str()) == 0 &&
        (found = OpenReadOnlyFile(folder + entry->d_name)) != nullptr) {
      break;
    }
  }
  closedir(listing);
  return found;
}

}  // namespace corvanta::xbase
