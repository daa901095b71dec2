#include "platform/drawing/region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/frame_pixels.h"
#include "platform/drawing/internal/pixel_target.h"

namespace platform {

namespace {

int64_t Held(int64_t value) {
  return std::clamp<int64_t>(value, -kMaxRegionCoordinate, kMaxRegionCoordinate);
}

// floor(a / b) for b > 0.
int64_t FloorDivide(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

int64_t CeilDivide(int64_t a, int64_t b) {
  return -FloorDivide(-a, b);
}

// Collects a region row by row (spans of pixels, left to right, not touching), joining rows with
// the same spans into one band, so that the rectangles come out y-x banded as QRegion wants them.
class RowCollector {
 public:
  void AddRow(int y, std::vector<std::pair<int, int>> spans) {
    if (!spans.empty() && y == band_end_ && spans == band_spans_) {
      ++band_end_;
      return;
    }
    Flush();
    if (spans.empty()) {
      return;
    }
    band_top_ = y;
    band_end_ = y + 1;
    band_spans_ = std::move(spans);
  }

  QRegion Finish() {
    Flush();
    QRegion region;
    if (!rects_.empty()) {
      region.setRects(rects_.data(), static_cast<int>(rects_.size()));
    }
    return region;
  }

 private:
  void Flush() {
    for (const auto& [left, right] : band_spans_) {
      rects_.emplace_back(left, band_top_, right - left, band_end_ - band_top_);
    }
    band_spans_.clear();
    band_end_ = INT32_MIN;
  }

  int band_top_ = 0;
  int band_end_ = INT32_MIN;
  std::vector<std::pair<int, int>> band_spans_;
  std::vector<QRect> rects_;
};

bool TooLarge(int64_t width, int64_t height) {
  return width > kMaxBitmapSide || height > kMaxBitmapSide;
}

}  // namespace

Region Region::Rectangle(const Rect& rect) {
  const int64_t left = Held(rect.left);
  const int64_t top = Held(rect.top);
  const int64_t right = Held(rect.right);
  const int64_t bottom = Held(rect.bottom);
  if (right <= left || bottom <= top) {
    return {};
  }
  return Region(QRegion(static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left), static_cast<int>(bottom - top)));
}

Region Region::Ellipse(const Rect& box) {
  const int64_t left = Held(box.left);
  const int64_t top = Held(box.top);
  const int64_t a = Held(box.right) - left;
  const int64_t b = Held(box.bottom) - top;
  if (a <= 0 || b <= 0 || TooLarge(a, b)) {
    return {};
  }
  const int64_t sum_x = 2 * left + a;  // left + right
  const int64_t sum_y = 2 * top + b;   // top + bottom
  RowCollector rows;
  for (int64_t y = top; y < top + b; ++y) {
    const int64_t dy = 2 * y + 1 - sum_y;
    // X² · B² <= A² · (B² - Y²): the largest |X| of the row.
    const int64_t room = a * a * (b * b - dy * dy);
    if (room < 0) {
      continue;
    }
    const int64_t limit = room / (b * b);
    auto reach = static_cast<int64_t>(std::sqrt(static_cast<double>(limit)));
    while (reach * reach > limit) {
      --reach;
    }
    while ((reach + 1) * (reach + 1) <= limit) {
      ++reach;
    }
    // X = 2x + 1 - (left + right) within [-reach, reach].
    const int64_t first = CeilDivide(sum_x - 1 - reach, 2);
    const int64_t last = FloorDivide(sum_x - 1 + reach, 2);
    if (first <= last) {
      rows.AddRow(static_cast<int>(y), {{static_cast<int>(first), static_cast<int>(last + 1)}});
    }
  }
  return Region(rows.Finish());
}

Region Region::Polygon(std::span<const QPoint> points) {
  if (points.size() < 3) {
    return {};
  }
  std::vector<std::pair<int64_t, int64_t>> vertices;
  vertices.reserve(points.size());
  for (const QPoint& point : points) {
    vertices.emplace_back(Held(point.x()), Held(point.y()));
  }
  const auto [min_x, max_x] = std::minmax_element(vertices.begin(), vertices.end(),
                                                  [](auto p, auto q) { return p.first < q.first; });
  const auto [min_y, max_y] = std::minmax_element(
      vertices.begin(), vertices.end(), [](auto p, auto q) { return p.second < q.second; });
  if (TooLarge(max_x->first - min_x->first, max_y->second - min_y->second)) {
    return {};
  }
  RowCollector rows;
  std::vector<std::pair<int64_t, int>> crossings;
  for (int64_t y = min_y->second; y < max_y->second; ++y) {
    crossings.clear();
    for (size_t i = 0; i < vertices.size(); ++i) {
      auto [x0, y0] = vertices[i];
      auto [x1, y1] = vertices[(i + 1) % vertices.size()];
      int direction = 1;
      if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1;
      }
      // The row's centre line y + 0.5 crosses edges with y0 <= y < y1.
      if (y < y0 || y >= y1) {
        continue;
      }
      // The first pixel whose centre is at or right of the crossing:
      // ceil(x0 + (y + 0.5 - y0) (x1 - x0) / (y1 - y0) - 0.5).
      const int64_t d = y1 - y0;
      const int64_t twice_crossing = 2 * x0 * d + (2 * y + 1 - 2 * y0) * (x1 - x0);
      crossings.emplace_back(CeilDivide(twice_crossing - d, 2 * d), direction);
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<std::pair<int, int>> spans;
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      const auto from = static_cast<int>(crossings[i].first);
      const auto to = static_cast<int>(crossings[i + 1].first);
      if (winding == 0 || from >= to) {
        continue;
      }
      if (!spans.empty() && spans.back().second == from) {
        spans.back().second = to;
      } else {
        spans.emplace_back(from, to);
      }
    }
    rows.AddRow(static_cast<int>(y), std::move(spans));
  }
  return Region(rows.Finish());
}

Region Region::FromRuns(std::span<const Rect> runs) {
  std::vector<QRect> rects;
  rects.reserve(runs.size());
  bool in_order = true;
  for (const Rect& run : runs) {
    const Region one = Rectangle(run);
    if (one.IsEmpty()) {
      continue;
    }
    const QRect rect = one.pixels_.boundingRect();
    if (rect.height() != 1 || (!rects.empty() && (rect.top() < rects.back().top() ||
                                                  (rect.top() == rects.back().top() &&
                                                   rect.left() <= rects.back().right() + 1)))) {
      in_order = false;
    }
    rects.push_back(rect);
  }
  QRegion pixels;
  if (in_order) {
    pixels.setRects(rects.data(), static_cast<int>(rects.size()));
    // The runs of equal rows are joined into bands, as every other region holds its pixels.
    const QRegion box(pixels.boundingRect());
    pixels = box.subtracted(box.subtracted(pixels));
  } else {
    for (const QRect& rect : rects) {
      pixels += rect;
    }
  }
  return Region(std::move(pixels));
}

Region Region::Difference(const Region& other) const {
  return Region(pixels_.subtracted(other.pixels_));
}

void Region::Offset(int dx, int dy) {
  const QRect box = pixels_.boundingRect();
  if (box.isEmpty()) {
    return;
  }
  // Moved no further than the coordinate limit allows.
  const auto held = [](int64_t low, int64_t high, int delta) {
    return static_cast<int>(
        std::clamp<int64_t>(delta, -kMaxRegionCoordinate - low, kMaxRegionCoordinate - high));
  };
  pixels_.translate(held(box.left(), box.right() + 1, dx), held(box.top(), box.bottom() + 1, dy));
}

Rect Region::Box() const {
  const QRect box = pixels_.boundingRect();
  if (box.isEmpty()) {
    return {};
  }
  return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

void FillRgn(DeviceContext& dc, const Region& region, const Brush& brush) {
  if (brush.IsNull()) {
    return;
  }
  drawing_internal::PixelTarget(dc).FillRegion(region.Pixels(), brush.Color());
}

void FrameRgn(DeviceContext& dc, const Region& region, const Brush& brush) {
  if (brush.IsNull() || region.IsEmpty()) {
    return;
  }
  drawing_internal::PixelTarget(dc).FillRegion(drawing_internal::FramePixels(region.Pixels()),
                                               brush.Color());
}

}  // namespace platform
