// Any file as a bitmap, in mode 0 and in another mode: the checks refuse it with one of their
// boxes, or give a bitmap within the mode's limits whose top-down rows are the file's rows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "corvanta/src/bitmap_file.h"

namespace {

uint32_t Little32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

void Check(const uint8_t* data, size_t size, int32_t mode) {
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file == nullptr) {
    return;
  }
  auto read = corvanta::ReadOneBitBitmap(file, mode);
  std::fclose(file);
  if (const auto* refusal = std::get_if<corvanta::BitmapRefusal>(&read)) {
    if (refusal->result != 0 && refusal->result != 101) {
      std::abort();
    }
    return;
  }
  const auto& bitmap = std::get<corvanta::OneBitBitmap>(read);
  uint32_t limit = mode == 0 ? 256 : 512;
  if (bitmap.width == 0 || bitmap.width > limit || bitmap.width % 8 != 0 || bitmap.height == 0 ||
      bitmap.height > limit || bitmap.rows.size() != bitmap.RowBytes() * bitmap.height) {
    std::abort();
  }
  // The top row is the file's last stored row.
  size_t padded = (bitmap.RowBytes() + 3) / 4 * 4;
  size_t last_row = Little32(data + 10) + (bitmap.height - 1) * padded;
  for (size_t i = 0; i < bitmap.RowBytes(); ++i) {
    if (bitmap.rows[i] != data[last_row + i]) {
      std::abort();
    }
  }
  if (bitmap.RowHex(0).size() != 2 * bitmap.RowBytes()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  Check(data, size, 0);
  Check(data, size, 2);
  return 0;
}
