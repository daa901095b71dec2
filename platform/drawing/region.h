// Regions: sets of whole pixels, for clipping, filling and framing.
//
// Pixel rules (a pixel (x, y) is the unit square whose centre is (x + 0.5, y + 0.5)):
// - A rectangle region holds the pixels of its Rect: right and bottom edges excluded.
// - An ellipse region in the box (left, top, right, bottom) holds the pixels whose centre lies in
//   or on the ellipse that touches the box's four edges: with A = right - left, B = bottom - top,
//   X = 2x + 1 - (left + right) and Y = 2y + 1 - (top + bottom), the pixels where
//   X²·B² + Y²·A² <= A²·B². It is symmetric about both middle lines of the box.
// - A polygon region holds the pixels whose centre has a non-zero winding number about the closed
//   polygon (winding fill). A pixel centre exactly on an edge belongs to the pixel set on the
//   edge's right-hand (higher x) side only, so two polygons sharing an edge never share a pixel.
// - A box with no area, or an ellipse or polygon larger than kMaxBitmapSide across or down, gives
//   the empty region. Coordinates are held to ±kMaxRegionCoordinate.
#pragma once

#include <QPoint>
#include <QRegion>
#include <span>

#include "platform/drawing/gdi_types.h"

namespace platform {

inline constexpr int kMaxRegionCoordinate = 1 << 24;

class DeviceContext;
class Brush;

class Region {
 public:
  // The empty region.
  Region() = default;

  static Region Rectangle(const Rect& rect);
  static Region Ellipse(const Rect& box);
  static Region Polygon(std::span<const QPoint> points);
  // The pixels of a list of rectangles one pixel high (ExtCreateRegion from a scan of an image).
  // Runs sorted by row and within a row by column, none touching the one before, are taken in one
  // pass; any other list is joined rectangle by rectangle.
  static Region FromRuns(std::span<const Rect> runs);

  // The pixels of this region that are not in `other` (RGN_DIFF). A copy (RGN_COPY) is a plain
  // copy of the value.
  Region Difference(const Region& other) const;
  // Moves every pixel by (dx, dy).
  void Offset(int dx, int dy);
  // The smallest rectangle holding every pixel; (0, 0, 0, 0) for the empty region.
  Rect Box() const;
  bool IsEmpty() const { return pixels_.isEmpty(); }
  bool Contains(int x, int y) const { return pixels_.contains(QPoint(x, y)); }

  // The pixels as a QRegion (each QRegion rectangle covers whole pixels).
  const QRegion& Pixels() const { return pixels_; }

  friend bool operator==(const Region& a, const Region& b) { return a.pixels_ == b.pixels_; }

 private:
  explicit Region(QRegion pixels) : pixels_(std::move(pixels)) {}

  QRegion pixels_;
};

// Paints every pixel of `region` with the brush (FillRgn).
void FillRgn(DeviceContext& dc, const Region& region, const Brush& brush);

// Paints the frame of `region` one pixel wide and one high (FrameRgn with 1 by 1): the pixels of
// the region that have a left, right, upper or lower neighbour outside it.
void FrameRgn(DeviceContext& dc, const Region& region, const Brush& brush);

}  // namespace platform
