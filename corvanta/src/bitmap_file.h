// One-bit BMP files as the register's bitmap stores take them. Of the file only the pixel-data
// offset (at 10), the width (18), the height (22) and the bits per pixel (28) are read, from the
// first 54 bytes; signature, compression and palette are not looked at, so bits pass unchanged.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvanta {

// A bitmap turned top-down: width / 8 bytes a row, the leftmost pixel in the top bit.
struct OneBitBitmap {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rows;

  size_t RowBytes() const { return width / 8; }
  // Row r (0 is the top) as two upper-case hexadecimal digits a byte.
  std::string RowHex(uint32_t r) const;
};

// Why a file was refused: the message box to show and the upload's result.
struct BitmapRefusal {
  std::string text;
  std::string caption;
  uint32_t code_page;
  int32_t result;
};

// The text of the boxes about the file: "Εrror" in Windows-1253, a capital Epsilon first.
inline constexpr std::string_view kGreekErrorText = "\xC5rror";

// The refusal when the file cannot be opened.
BitmapRefusal CannotOpenBitmap();

// Reads and checks the file, in this order: the 54-byte header, one bit per pixel (result 101),
// width and height 1 to 256 for mode 0 and 1 to 512 for any other mode, a width that is a multiple
// of 8, and the rows at the pixel-data offset (bottom-up, each padded to a multiple of 4 bytes).
std::variant<OneBitBitmap, BitmapRefusal> ReadOneBitBitmap(std::FILE* file, int32_t mode);

}  // namespace corvanta
