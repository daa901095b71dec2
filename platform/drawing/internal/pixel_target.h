// What the layer's drawing functions paint into: the pixels of a surface's selected bitmap that
// its clipping region leaves open. Internal to the drawing layer.
#pragma once

#include <QImage>
#include <QRegion>

#include "platform/drawing/gdi_types.h"

namespace platform {
class DeviceContext;
}

namespace platform::drawing_internal {

class PixelTarget {
 public:
  explicit PixelTarget(const DeviceContext& dc);

  // Nothing can be painted (the missing surface).
  bool IsEmpty() const { return image == nullptr; }
  bool Contains(int x, int y) const;
  // The pixel value that `color` becomes on this surface.
  QRgb Stored(ColorRef color) const;
  // The open pixels of `rect`, as whole-pixel rectangles.
  QRegion Open(const QRect& rect) const;
  // Calls `paint` with each rectangle of the open pixels of `rect`; an unclipped surface makes no
  // region for it.
  template <typename Paint>
  void ForEachOpen(const QRect& rect, Paint paint) const {
    if (image == nullptr) {
      return;
    }
    const QRect inside = rect.intersected(bounds);
    if (inside.isEmpty()) {
      return;
    }
    if (!clipped) {
      paint(inside);
      return;
    }
    for (const QRect& part : clip.intersected(inside)) {
      paint(part);
    }
  }

  void Plot(int64_t x, int64_t y, ColorRef color) const;
  // Paints the open pixels of the rectangle (left, top) to (right, bottom), edges excluded.
  void Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, ColorRef color) const;
  void FillRegion(const QRegion& region, ColorRef color) const;

  QImage* image = nullptr;
  // The image's rectangle, (0, 0) to its size.
  QRect bounds;
  bool monochrome = false;
  // Set when a clipping region is selected; it is then already cut to the bitmap.
  bool clipped = false;
  QRegion clip;
};

// The rectangle (left, top, right, bottom) cut to `bounds`; empty when nothing is left.
QRect ClampRect(int64_t left, int64_t top, int64_t right, int64_t bottom, const QRect& bounds);

}  // namespace platform::drawing_internal
