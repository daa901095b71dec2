#include "platform/drawing/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/frame_pixels.h"
#include "platform/drawing/internal/pixel_target.h"
#include "platform/drawing/region.h"

namespace platform {

namespace {

// Paints the pixels of one drawing call with the surface's pen, keeping the place in its style.
class PenStroke {
 public:
  explicit PenStroke(DeviceContext& dc)
      : target_(dc),
        pen_(dc.SelectedPen()),
        opaque_(dc.BkMode() == BackgroundMode::kOpaque),
        background_(dc.BkColor()) {
    switch (pen_.Style()) {
      case PenStyle::kDash:
        on_ = 18;
        period_ = 24;
        break;
      case PenStyle::kDot:
        on_ = 3;
        period_ = 6;
        break;
      case PenStyle::kSolid:
        break;
    }
  }

  bool CanDraw() const { return !target_.IsEmpty() && !pen_.IsNull(); }

  // Paints the next pixel of the stroke.
  void Paint(int64_t x, int64_t y) { PaintStep(x, y, step_++); }

  // The pixels of the line from (x0, y0) to (x1, y1) without its end point. Only the steps that can
  // reach the bitmap are visited, so a line of any length costs no more than the bitmap's side.
  void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    const bool along_x = std::abs(dx) >= std::abs(dy);
    const int64_t start = along_x ? x0 : y0;
    const int64_t direction = (along_x ? dx : dy) < 0 ? -1 : 1;
    const int64_t reach = pen_.Width();
    const int64_t low = -reach;
    const int64_t high = (along_x ? target_.bounds.width() : target_.bounds.height()) + reach;
    const int64_t first = std::max<int64_t>(0, direction > 0 ? low - start : start - high);
    const int64_t last = std::min<int64_t>(steps, (direction > 0 ? high - start : start - low) + 1);
    for (int64_t i = first; i < last; ++i) {
      PaintStep(x0 + Across(i, dx, steps), y0 + Across(i, dy, steps), step_ + i);
    }
    step_ += steps;
  }

 private:
  void PaintStep(int64_t x, int64_t y, int64_t step) {
    const bool on = period_ == 0 || step % period_ < on_;
    if (!on) {
      if (opaque_) {
        target_.Plot(x, y, background_);
      }
      return;
    }
    const int width = pen_.Width();
    if (width == 1) {
      target_.Plot(x, y, pen_.Color());
      return;
    }
    const int64_t left = x - (width - 1) / 2;
    const int64_t top = y - (width - 1) / 2;
    target_.Fill(left, top, left + width, top + width, pen_.Color());
  }

  // The offset along one axis at step i of `steps`: the nearest whole number to i * delta / steps,
  // halves away from the start.
  static int64_t Across(int64_t i, int64_t delta, int64_t steps) {
    // Coordinates span 33 bits, so the product needs more than 64.
    const auto magnitude =
        static_cast<int64_t>((2 * static_cast<__int128>(i) * std::abs(delta) + steps) /
                             (2 * static_cast<__int128>(steps)));
    return delta < 0 ? -magnitude : magnitude;
  }

  drawing_internal::PixelTarget target_;
  Pen pen_;
  bool opaque_;
  ColorRef background_;
  int on_ = 0;
  int period_ = 0;
  int64_t step_ = 0;
};

}  // namespace

void LineTo(DeviceContext& dc, int x, int y) {
  const QPoint from = dc.MoveTo(x, y);
  PenStroke stroke(dc);
  if (stroke.CanDraw()) {
    stroke.Line(from.x(), from.y(), x, y);
  }
}

void Polyline(DeviceContext& dc, std::span<const QPoint> points) {
  PenStroke stroke(dc);
  if (!stroke.CanDraw()) {
    return;
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    stroke.Line(points[i].x(), points[i].y(), points[i + 1].x(), points[i + 1].y());
  }
}

void Rectangle(DeviceContext& dc, int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) {
    return;
  }
  const drawing_internal::PixelTarget target(dc);
  const Brush brush = dc.SelectedBrush();
  const Pen pen = dc.SelectedPen();
  if (target.IsEmpty() || brush.IsNull() || pen.IsNull()) {
    return;
  }
  const int64_t l = left;
  const int64_t t = top;
  const int64_t r = right;
  const int64_t b = bottom;
  if (pen.Width() == 1 && pen.Style() == PenStyle::kSolid) {
    // One-pixel solid frames are painted as four bands, and a frame in the brush's own colour as
    // part of one fill, the case every caller of the button engine draws.
    if (pen.Color() == brush.Color()) {
      target.Fill(l, t, r, b, brush.Color());
      return;
    }
    target.Fill(l + 1, t + 1, r - 1, b - 1, brush.Color());
    target.Fill(l, t, r, t + 1, pen.Color());
    target.Fill(l, b - 1, r, b, pen.Color());
    target.Fill(l, t + 1, l + 1, b - 1, pen.Color());
    target.Fill(r - 1, t + 1, r, b - 1, pen.Color());
    return;
  }
  target.Fill(l + 1, t + 1, r - 1, b - 1, brush.Color());
  PenStroke stroke(dc);
  stroke.Line(l, t, r - 1, t);
  stroke.Line(r - 1, t, r - 1, b - 1);
  stroke.Line(r - 1, b - 1, l, b - 1);
  stroke.Line(l, b - 1, l, t);
  if (r - l == 1 && b - t == 1) {
    // Every segment of a one-pixel frame starts and ends on its one pixel, so none painted it.
    stroke.Paint(l, t);
  }
}

void Arc(DeviceContext& dc, const Rect& box, QPoint start) {
  PenStroke stroke(dc);
  if (!stroke.CanDraw()) {
    return;
  }
  const Region ellipse = Region::Ellipse(box);
  if (ellipse.IsEmpty()) {
    return;
  }
  const double centre_x = (static_cast<double>(box.left) + box.right) / 2;
  const double centre_y = (static_cast<double>(box.top) + box.bottom) / 2;
  // Counter-clockwise on the surface, whose y runs down.
  const auto angle = [&](double x, double y) { return std::atan2(centre_y - y, x - centre_x); };
  const double origin = angle(start.x(), start.y());
  struct Point {
    double turn;
    int x;
    int y;
  };
  std::vector<Point> outline;
  for (const QRect& rect : drawing_internal::FramePixels(ellipse.Pixels())) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        double turn = angle(x + 0.5, y + 0.5) - origin;
        if (turn < 0) {
          turn += 2 * std::numbers::pi;
        }
        outline.push_back({turn, x, y});
      }
    }
  }
  std::sort(outline.begin(), outline.end(),
            [](const Point& a, const Point& b) { return a.turn < b.turn; });
  for (const Point& point : outline) {
    stroke.Paint(point.x, point.y);
  }
}

}  // namespace platform
