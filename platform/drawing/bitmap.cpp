#include "platform/drawing/bitmap.h"

#include <cstdint>
#include <utility>

#include "platform/drawing/internal/nearest_pixel.h"

namespace platform {

bool IsAllowedBitmapSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         static_cast<int64_t>(width) * height <= kMaxBitmapPixels;
}

ColorRef ToMonochrome(ColorRef color) {
  return RedOf(color) + GreenOf(color) + BlueOf(color) >= 383 ? 0xFFFFFF : 0x000000;
}

Bitmap Bitmap::Make(int width, int height, bool monochrome) {
  if (!IsAllowedBitmapSize(width, height)) {
    return {};
  }
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) {
    return {};
  }
  image.fill(ToQRgb(0));
  Bitmap bitmap;
  bitmap.store_ = std::make_shared<Store>(Store{std::move(image), monochrome});
  return bitmap;
}

Bitmap Bitmap::Colour(int width, int height) {
  return Make(width, height, false);
}

Bitmap Bitmap::Monochrome(int width, int height) {
  return Make(width, height, true);
}

Bitmap Bitmap::FromImage(const QImage& image) {
  if (image.isNull() || !IsAllowedBitmapSize(image.width(), image.height())) {
    return {};
  }
  QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  if (pixels.isNull()) {
    return {};
  }
  Bitmap bitmap;
  bitmap.store_ = std::make_shared<Store>(Store{std::move(pixels), false});
  return bitmap;
}

int Bitmap::Width() const {
  return store_ ? store_->image.width() : 0;
}

int Bitmap::Height() const {
  return store_ ? store_->image.height() : 0;
}

bool Bitmap::IsMonochrome() const {
  return store_ && store_->monochrome;
}

QImage Bitmap::ToImage() const {
  return store_ ? store_->image.copy() : QImage();
}

QImage* Bitmap::Pixels() const {
  return store_ ? &store_->image : nullptr;
}

Bitmap ScaledCopy(const Bitmap& source, int width, int height) {
  if (source.IsNull() || width < 0 || height < 0) {
    return {};
  }
  const int target_width = width == 0 ? source.Width() : width;
  const int target_height = height == 0 ? source.Height() : height;
  Bitmap copy = source.IsMonochrome() ? Bitmap::Monochrome(target_width, target_height)
                                      : Bitmap::Colour(target_width, target_height);
  if (copy.IsNull()) {
    return {};
  }
  const QImage& from = *source.Pixels();
  QImage& to = *copy.Pixels();
  for (int y = 0; y < target_height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(from.constScanLine(
        static_cast<int>(drawing_internal::NearestPixel(y, target_height, from.height()))));
    auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
    for (int x = 0; x < target_width; ++x) {
      out[x] = row[drawing_internal::NearestPixel(x, target_width, from.width())];
    }
  }
  return copy;
}

}  // namespace platform
