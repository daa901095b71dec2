#include "platform/drawing/internal/text_layouts.h"

#include <QFontMetrics>
#include <cstring>
#include <utility>

namespace platform::drawing_internal {

FontMeasures TextLayouts::Measures(const QFont& font) {
  const std::lock_guard lock(mutex_);
  if (!measures_) {
    const QFontMetrics metrics(font);
    measures_ = FontMeasures{metrics.height(), metrics.ascent(), metrics.underlinePos(),
                             metrics.lineWidth()};
  }
  return *measures_;
}

std::shared_ptr<const LaidOutText> TextLayouts::Find(const TextKey& key) {
  const std::lock_guard lock(mutex_);
  const auto* found = kept_.Find([&key](const auto& entry) { return entry.first == key; });
  return found != nullptr ? found->second : nullptr;
}

void TextLayouts::Keep(const TextKey& key, std::shared_ptr<const LaidOutText> text) {
  const std::lock_guard lock(mutex_);
  kept_.Add({key, std::move(text)});
}

std::optional<int> TextLayouts::Redraw(const DrawingKey& key, QImage& image, const QRect& area) {
  const std::lock_guard lock(mutex_);
  const auto row_bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
  const qsizetype offset = area.left() * qsizetype{sizeof(QRgb)};
  const auto row_differs = [&](const QImage& pixels, int y) {
    return std::memcmp(image.constScanLine(area.top() + y) + offset, pixels.constScanLine(y),
                       row_bytes) != 0;
  };
  // A caption drawn on several faces is kept once for each under the same key: the first row of
  // pixels tells those apart sooner than the key does, so it is compared first.
  const auto drawn_on_these_pixels = [&](const Drawing& drawing) {
    if (drawing.before.size() != area.size() || row_differs(drawing.before, 0) ||
        drawing.key != key) {
      return false;
    }
    for (int y = 1; y < area.height(); ++y) {
      if (row_differs(drawing.before, y)) {
        return false;
      }
    }
    return true;
  };
  const Drawing* found = drawings_.Find(drawn_on_these_pixels);
  if (found == nullptr) {
    return std::nullopt;
  }
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = 0; y < area.height(); ++y) {
    std::memcpy(bits + (area.top() + y) * stride + offset, found->after.constScanLine(y),
                row_bytes);
  }
  return found->height;
}

void TextLayouts::KeepDrawing(const DrawingKey& key, QImage before, QImage after, int height) {
  const std::lock_guard lock(mutex_);
  drawings_.Add({key, std::move(before), std::move(after), height});
}

std::optional<KeptCoverage> TextLayouts::FindCoverage(const PlacementKey& key) {
  const std::lock_guard lock(mutex_);
  const auto* found = coverages_.Find([&key](const auto& entry) { return entry.first == key; });
  return found != nullptr ? std::optional(found->second) : std::nullopt;
}

void TextLayouts::KeepCoverage(const PlacementKey& key, KeptCoverage coverage) {
  const std::lock_guard lock(mutex_);
  coverages_.Add({key, std::move(coverage)});
}

}  // namespace platform::drawing_internal
