// Surfaces for the drawing layer's tests, and their pixels read back as sets.
#pragma once

#include <QImage>
#include <set>
#include <utility>

#include "platform/drawing/device_context.h"

namespace platform::testing {

using PixelSet = std::set<std::pair<int, int>>;

// A memory surface holding a colour (or monochrome) bitmap of width by height pixels, all `fill`.
inline DeviceContext MakeSurface(int width, int height, ColorRef fill, bool monochrome = false) {
  DeviceContext dc = DeviceContext::CreateMemory();
  const Bitmap bitmap =
      monochrome ? Bitmap::Monochrome(width, height) : Bitmap::Colour(width, height);
  bitmap.Pixels()->fill(ToQRgb(fill));
  dc.Select(bitmap);
  return dc;
}

// The pixels of the surface's bitmap that hold `color`.
inline PixelSet PixelsOf(const DeviceContext& dc, ColorRef color) {
  PixelSet pixels;
  const QImage image = dc.SelectedBitmap().ToImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (FromQRgb(image.pixel(x, y)) == color) {
        pixels.emplace(x, y);
      }
    }
  }
  return pixels;
}

// Every pixel of the rectangle (left, top) to (right, bottom), edges excluded.
inline PixelSet RectPixels(int left, int top, int right, int bottom) {
  PixelSet pixels;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      pixels.emplace(x, y);
    }
  }
  return pixels;
}

inline PixelSet Minus(PixelSet a, const PixelSet& b) {
  for (const auto& pixel : b) {
    a.erase(pixel);
  }
  return a;
}

inline PixelSet Intersect(const PixelSet& a, const PixelSet& b) {
  PixelSet both;
  for (const auto& pixel : a) {
    if (b.count(pixel) != 0) {
      both.insert(pixel);
    }
  }
  return both;
}

}  // namespace platform::testing
