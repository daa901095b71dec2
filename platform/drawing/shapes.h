// Lines, rectangles and the ellipse outline, drawn with the surface's pen and brush.
//
// Pixel rules:
// - A line from (x0, y0) to (x1, y1) paints max(|x1 - x0|, |y1 - y0|) pixels and not its end
//   point. Along its longer axis it takes one pixel per step, the start point first; across, each
//   pixel lies on the row (or column) nearest the exact line, halves rounded away from the start.
// - A polyline draws its segments one after the other, each without its end point, so every
//   joint is painted once and the last point not at all.
// - Pen styles run along each call of LineTo, Polyline and Arc from the call's first pixel: a
//   dash pen paints 18 pixels and skips 6, a dot pen paints 3 and skips 3. In opaque background
//   mode the skipped pixels take the background colour; in transparent mode they stay as they are.
// - A pen wider than one pixel paints a square around each pixel of the line (gdi_objects.h).
#pragma once

#include <QPoint>
#include <span>

#include "platform/drawing/gdi_types.h"

namespace platform {

class DeviceContext;

// A line from the current position to (x, y), which then becomes the current position.
void LineTo(DeviceContext& dc, int x, int y);

// Lines through the points in order; the current position is neither used nor changed.
void Polyline(DeviceContext& dc, std::span<const QPoint> points);

// Fills the rectangle's inside with the brush, then frames its outermost pixels with the pen.
// The inside is one pixel in from each edge. The frame is the columns left and right - 1 and the
// rows top and bottom - 1, as the closed line through (left, top), (right - 1, top),
// (right - 1, bottom - 1), (left, bottom - 1). A rectangle with no area draws nothing.
void Rectangle(DeviceContext& dc, int left, int top, int right, int bottom);

// Draws the whole outline of the ellipse in `box` with the pen.
// It is Arc with the same start and end point: the pixels of the ellipse region of `box`
// (region.h) that have a left, right, upper or lower neighbour outside it. The pen's style starts
// at the radial through `start` and runs counter-clockwise as seen on the surface.
void Arc(DeviceContext& dc, const Rect& box, QPoint start);

}  // namespace platform
