#include "platform/drawing/internal/pixel_target.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/pixel_rows.h"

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

PixelTarget::PixelTarget(const DeviceContext& dc) : image(dc.Pixels()), surface_(&dc) {
  if (image == nullptr) {
    return;
  }
  bounds = image->rect();
  monochrome = dc.IsMonochrome();
  if (const Region* region = dc.Clip()) {
    clipped = true;
    const QRegion& pixels = region->Pixels();
    // A region within the bitmap is shared as it is, not cut anew for every call.
    clip = bounds.contains(pixels.boundingRect()) ? pixels : pixels.intersected(bounds);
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

void PixelTarget::BeforeOverwriting(const QRect& rect) const {
  if (image == nullptr || clipped || rect != bounds || image->isDetached()) {
    return;
  }
  QImage pixels = surface_->SelectedBitmap().TakeRecycled();
  if (pixels.size() != image->size() || !pixels.isDetached()) {
    pixels = QImage(image->size(), image->format());
  }
  if (!pixels.isNull()) {
    *image = std::move(pixels);
  }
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
  if (clipped) {
    FillRegion(clip.intersected(rect), color);
    return;
  }
  BeforeOverwriting(rect);
  uchar* const bits = image->bits();
  const qsizetype stride = image->bytesPerLine();
  FillRows(bits + rect.top() * stride + rect.left() * qsizetype{sizeof(QRgb)}, stride, rect.width(),
           rect.height(), Stored(color));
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
  uchar* const bits = image->bits();
  const qsizetype stride = image->bytesPerLine();
  for (const QRect& rect : open) {
    FillRows(bits + rect.top() * stride + rect.left() * qsizetype{sizeof(QRgb)}, stride,
             rect.width(), rect.height(), value);
  }
}

}  // namespace platform::drawing_internal
