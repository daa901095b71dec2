#include "corvanta/src/bitmap_upload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "corvanta/src/bitmap_file.h"
#include "corvanta/src/ecr_transact.h"
#include "corvanta/src/host_sinks.h"

namespace corvanta {

namespace {

constexpr int16_t kLastBitmapNumber = 7;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading. Anything else (a folder, a device, a pipe whose open would
// wait for a writer) is a file that cannot be opened as a bitmap.
File OpenBitmapFile(const char* path) {
  if (path == nullptr) {
    return nullptr;
  }
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) {
      close(fd);
    }
    return nullptr;
  }
  File file(fdopen(fd, "rb"));
  if (file == nullptr) {
    close(fd);
  }
  return file;
}

void ShowRefusal(const BitmapRefusal& refusal) {
  ShowHostMessageBox(refusal.text, refusal.caption, refusal.code_page);
}

int32_t SendRowByRow(const EcrPortHold& port, int16_t number, const OneBitBitmap& bitmap,
                     CorvantaWindow row_window) {
  for (uint32_t r = 0; r < bitmap.height; ++r) {
    std::string command = "$/" + std::to_string(number) + "/" + std::to_string(bitmap.width) + "/" +
                          std::to_string(bitmap.height) + "/" + std::to_string(r + 1) + "/" +
                          bitmap.RowHex(r) + "/";
    SetHostWindowText(row_window, std::to_string(r).c_str());
    int16_t code = EcrTransact(port, command);
    if (code != 0) {
      return code;
    }
  }
  return 0;
}

int32_t SendHeaderRowsEnd(const EcrPortHold& port, int16_t number, const OneBitBitmap& bitmap,
                          CorvantaWindow row_window, int32_t mode) {
  std::string data;
  EcrTransactData(port,
                  "B/" + std::to_string(number) + "/" + std::to_string(bitmap.width) + "/" +
                      std::to_string(bitmap.height) + "/" + std::to_string(mode) + "/",
                  data);
  for (uint32_t r = 0; r < bitmap.height; ++r) {
    int16_t code = EcrTransactData(port, "$/" + bitmap.RowHex(r) + "/", data);
    if (code != 0) {
      return code;
    }
    SetHostWindowText(row_window, std::to_string(r).c_str());
  }
  return EcrTransactData(port, "E/", data);
}

}  // namespace

int32_t UploadBitmap(int16_t port, int16_t number, const char* path, CorvantaWindow row_window,
                     CorvantaWindow count_window, int32_t mode) {
  if (number < 0 || number > kLastBitmapNumber) {
    ShowHostMessageBox("Parameter error:", "<bitmapno> must be an integer number ranged 0 - 7\n");
    return 0;
  }
  File file = OpenBitmapFile(path);
  if (file == nullptr) {
    ShowRefusal(CannotOpenBitmap());
    return 0;
  }
  std::variant<OneBitBitmap, BitmapRefusal> read = ReadOneBitBitmap(file.get(), mode);
  file.reset();
  if (const auto* refusal = std::get_if<BitmapRefusal>(&read)) {
    ShowRefusal(*refusal);
    return refusal->result;
  }
  const auto& bitmap = std::get<OneBitBitmap>(read);
  EcrPortHold hold(port);
  SetHostWindowText(count_window, std::to_string(bitmap.height).c_str());
  if (mode == 0) {
    return SendRowByRow(hold, number, bitmap, row_window);
  }
  return SendHeaderRowsEnd(hold, number, bitmap, row_window, mode);
}

}  // namespace corvanta
