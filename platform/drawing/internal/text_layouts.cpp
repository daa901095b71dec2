#include "platform/drawing/internal/text_layouts.h"

#include <QFontMetrics>
#include <algorithm>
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
  const auto found = std::find_if(kept_.begin(), kept_.end(),
                                  [&key](const auto& entry) { return entry.first == key; });
  if (found == kept_.end()) {
    return nullptr;
  }
  std::rotate(kept_.begin(), found, found + 1);
  return kept_.front().second;
}

void TextLayouts::Keep(const TextKey& key, std::shared_ptr<const LaidOutText> text) {
  const std::lock_guard lock(mutex_);
  if (kept_.size() >= kKept) {
    kept_.pop_back();
  }
  kept_.emplace(kept_.begin(), key, std::move(text));
}

bool TextLayouts::Redraw(const DrawingKey& key, QImage& image, const QRect& area) {
  const std::lock_guard lock(mutex_);
  const auto found = std::find_if(drawings_.begin(), drawings_.end(),
                                  [&key](const Drawing& drawing) { return drawing.key == key; });
  if (found == drawings_.end() || found->before.size() != area.size()) {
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
  std::rotate(drawings_.begin(), found, found + 1);
  return true;
}

void TextLayouts::KeepDrawing(const DrawingKey& key, QImage before, QImage after) {
  const std::lock_guard lock(mutex_);
  const auto found = std::find_if(drawings_.begin(), drawings_.end(),
                                  [&key](const Drawing& drawing) { return drawing.key == key; });
  if (found != drawings_.end()) {
    drawings_.erase(found);
  }
  if (drawings_.size() >= kKeptDrawings) {
    drawings_.pop_back();
  }
  drawings_.insert(drawings_.begin(), {key, std::move(before), std::move(after)});
}

}  // namespace platform::drawing_internal
