#include "corvanta/src/bitmap_file.h"

#include <algorithm>
#include <array>

#include "corvanta/src/host_sinks.h"

namespace corvanta {

namespace {

constexpr size_t kHeaderSize = 54;
constexpr size_t kPixelOffsetAt = 10;
constexpr size_t kWidthAt = 18;
constexpr size_t kHeightAt = 22;
constexpr size_t kBitsPerPixelAt = 28;
constexpr uint32_t kRowLimitMode0 = 256;
constexpr uint32_t kRowLimitOtherModes = 512;

uint32_t Little32(const std::array<uint8_t, kHeaderSize>& header, size_t at) {
  return uint32_t{header[at]} | uint32_t{header[at + 1]} << 8 | uint32_t{header[at + 2]} << 16 |
         uint32_t{header[at + 3]} << 24;
}

uint16_t Little16(const std::array<uint8_t, kHeaderSize>& header, size_t at) {
  return static_cast<uint16_t>(header[at] | header[at + 1] << 8);
}

BitmapRefusal FileError(std::string caption, int32_t result = 0) {
  return {std::string(kGreekErrorText), std::move(caption), kWindows1253, result};
}

}  // namespace

std::string OneBitBitmap::RowHex(uint32_t r) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(RowBytes() * 2);
  for (size_t i = 0; i < RowBytes(); ++i) {
    uint8_t byte = rows[r * RowBytes() + i];
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

BitmapRefusal CannotOpenBitmap() {
  return FileError("File error: Could not open image file");
}

std::variant<OneBitBitmap, BitmapRefusal> ReadOneBitBitmap(std::FILE* file, int32_t mode) {
  std::array<uint8_t, kHeaderSize> header{};
  if (std::fread(header.data(), 1, header.size(), file) != header.size()) {
    return FileError("File error: Could not read bitmap header");
  }
  if (Little16(header, kBitsPerPixelAt) != 1) {
    return FileError("Format error: BMP file must be back & white format", 101);
  }
  OneBitBitmap bitmap;
  bitmap.width = Little32(header, kWidthAt);
  // A top-down file's negative height reads as a number far out of range.
  bitmap.height = Little32(header, kHeightAt);
  uint32_t limit = mode == 0 ? kRowLimitMode0 : kRowLimitOtherModes;
  std::string range = mode == 0 ? "1-256" : "1-512";
  if (bitmap.width == 0 || bitmap.width > limit) {
    return FileError("Format error: BMP file width must be in range " + range);
  }
  if (bitmap.height == 0 || bitmap.height > limit) {
    return FileError("Format error: BMP file height must be in range " + range);
  }
  bool at_pixels =
      std::fseek(file, static_cast<long>(Little32(header, kPixelOffsetAt)), SEEK_SET) == 0;
  if (bitmap.width % 8 != 0) {
    return BitmapRefusal{"Bitmap width must be multiple of 8..", "", kWindows1252, 0};
  }
  size_t padded = (bitmap.RowBytes() + 3) / 4 * 4;
  std::vector<uint8_t> stored(padded * bitmap.height);
  if (!at_pixels || std::fread(stored.data(), 1, stored.size(), file) != stored.size()) {
    return FileError("File error: Could not load image data");
  }
  bitmap.rows.resize(bitmap.RowBytes() * bitmap.height);
  for (uint32_t r = 0; r < bitmap.height; ++r) {
    const uint8_t* from = stored.data() + (bitmap.height - 1 - r) * padded;
    std::copy(from, from + bitmap.RowBytes(), bitmap.rows.begin() + r * bitmap.RowBytes());
  }
  return bitmap;
}

}  // namespace corvanta
