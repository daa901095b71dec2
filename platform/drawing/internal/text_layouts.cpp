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

bool TextLayouts::Redraw(const DrawingKey& key, QImage& image, const QRect& area) {
  const std::lock_guard lock(mutex_);
  const Drawing* found =
      drawings_.Find([&key](const Drawing& drawing) { return drawing.key == key; });
  if (found == nullptr || found->before.size() != area.size()) {
    return false;
  }
  const auto row_bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
  const qsizetype offset = area.left() * qsizetype{sizeof(QRgb)};
  for (int y = 0; y < area.height(); ++y) {
    if (std::memcmp(image.constScanLine(area.top() + y) + offset, found->before.constScanLine(y),
                    row_bytes) != 0) {
      return false;
    }
  }
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = 0; y < area.height(); ++y) {
    std::memcpy(bits + (area.top() + y) * stride + offset, found->after.constScanLine(y),
                row_bytes);
  }
  return true;
}

void TextLayouts::KeepDrawing(const DrawingKey& key, QImage before, QImage after) {
  const std::lock_guard lock(mutex_);
  Drawing drawing{key, std::move(before), std::move(after)};
  // A drawing replaces the one kept for its key.
  if (Drawing* same = drawings_.Find([&key](const Drawing& kept) { return kept.key == key; })) {
    *same = std::move(drawing);
  } else {
    drawings_.Add(std::move(drawing));
  }
}

}  // namespace platform::drawing_internal
