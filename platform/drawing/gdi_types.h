// The value types of the drawing layer: colours as the platform writes them and rectangles with
// their right and bottom edges excluded.
#pragma once

#include <QRgb>
#include <cstdint>

namespace platform {

// A colour 0x00BBGGRR: red in bits 0 to 7, green in 8 to 15, blue in 16 to 23; the top byte is 0.
using ColorRef = uint32_t;

// What a pixel read gives outside the surface or its clipping region.
inline constexpr ColorRef kClrInvalid = 0xFFFFFFFF;

constexpr ColorRef Rgb(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int RedOf(ColorRef color) {
  return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(ColorRef color) {
  return static_cast<int>(color >> 8 & 0xFF);
}
constexpr int BlueOf(ColorRef color) {
  return static_cast<int>(color >> 16 & 0xFF);
}

// The layer keeps its pixels as opaque QImage pixels (0xFFRRGGBB).
constexpr QRgb ToQRgb(ColorRef color) {
  return 0xFF000000u | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
constexpr ColorRef FromQRgb(QRgb pixel) {
  return (pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16;
}

// A rectangle by its edges: it covers the columns left to right - 1 and the rows top to
// bottom - 1, so a rectangle whose right is not above its left (or bottom not below its top) is
// empty.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
