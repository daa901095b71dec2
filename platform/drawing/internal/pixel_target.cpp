#include "platform/drawing/internal/pixel_target.h"

#include <algorithm>
#include <cstdint>

#include "platform/drawing/device_context.h"

namespace platform::drawing_internal {

QRect ClampRect(int64_t left, int64_t top, int64_t right, int64_t bottom, const QRect& bounds) {
  const int64_t l = std::max<int64_t>(left, bounds.left());
  const int64_t t = std::max<int64_t>(top, bounds.top());
  const int64_t r = std::min<int64_t>(right, static_cast<int64_t>(bounds.left()) + bounds.width());
  const int64_t b = std::min<int64_t>(bottom, static_cast<int64_t>(bounds.top()) + bounds.height());
  if (r <= l || b <= t) {
    return {};
  }
  return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
               static_cast<int>(b - t));
}

PixelTarget::PixelTarget(const DeviceContext& dc) : image(dc.Pixels()) {
  if (image == nullptr) {
    return;
  }
  bounds = image->rect();
  monochrome = dc.IsMonochrome();
  if (const Region* region = dc.Clip()) {
    clipped = true;
    clip = region->Pixels().intersected(bounds);
  }
}

bool PixelTarget::Contains(int x, int y) const {
  if (image == nullptr || !bounds.contains(x, y)) {
    return false;
  }
  return !clipped || clip.contains(QPoint(x, y));
}

QRgb PixelTarget::Stored(ColorRef color) const {
  return ToQRgb(monochrome ? ToMonochrome(color) : color & 0xFFFFFF);
}

QRegion PixelTarget::Open(const QRect& rect) const {
  if (image == nullptr) {
    return {};
  }
  const QRect inside = rect.intersected(bounds);
  return clipped ? clip.intersected(inside) : QRegion(inside);
}

void PixelTarget::Plot(int64_t x, int64_t y, ColorRef color) const {
  if (image == nullptr || x < 0 || y < 0 || x >= bounds.width() || y >= bounds.height()) {
    return;
  }
  const int column = static_cast<int>(x);
  const int row = static_cast<int>(y);
  if (!clipped || clip.contains(QPoint(column, row))) {
    reinterpret_cast<QRgb*>(image->scanLine(row))[column] = Stored(color);
  }
}

void PixelTarget::Fill(int64_t left, int64_t top, int64_t right, int64_t bottom,
                       ColorRef color) const {
  if (image == nullptr) {
    return;
  }
  const QRect rect = ClampRect(left, top, right, bottom, bounds);
  if (rect.isEmpty()) {
    return;
  }
  FillRegion(rect, color);
}

void PixelTarget::FillRegion(const QRegion& region, ColorRef color) const {
  if (image == nullptr) {
    return;
  }
  const QRgb value = Stored(color);
  const QRegion open = clipped ? clip.intersected(region) : region.intersected(bounds);
  if (open.isEmpty()) {
    return;
  }
  for (const QRect& rect : open) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      std::fill_n(reinterpret_cast<QRgb*>(image->scanLine(y)) + rect.left(), rect.width(), value);
    }
  }
}

}  // namespace platform::drawing_internal
