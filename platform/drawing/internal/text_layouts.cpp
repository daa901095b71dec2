#include "platform/drawing/internal/text_layouts.h"

#include <QFontMetrics>
#include <algorithm>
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
  if (found != kept_.begin()) {
    auto entry = std::move(*found);
    kept_.erase(found);
    kept_.push_front(std::move(entry));
  }
  return kept_.front().second;
}

void TextLayouts::Keep(const TextKey& key, std::shared_ptr<const LaidOutText> text) {
  const std::lock_guard lock(mutex_);
  kept_.emplace_front(key, std::move(text));
  if (kept_.size() > kKept) {
    kept_.pop_back();
  }
}

}  // namespace platform::drawing_internal
