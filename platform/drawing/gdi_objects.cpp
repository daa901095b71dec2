#include "platform/drawing/gdi_objects.h"

#include <QFontMetrics>
#include <algorithm>

namespace platform {

namespace {

constexpr int kDefaultPixelSize = 13;

}  // namespace

Brush Brush::Solid(ColorRef color) {
  Brush brush;
  brush.color_ = color & 0xFFFFFF;
  return brush;
}

Pen Pen::Make(PenStyle style, int width, ColorRef color) {
  Pen pen;
  pen.valid_ = true;
  pen.style_ = style;
  pen.width_ = std::max(width, 1);
  pen.color_ = color & 0xFFFFFF;
  return pen;
}

Font Font::FromLogFont(const LogFont& description) {
  Font font;
  font.description_ = description;
  font.description_->face_name = description.face_name.left(31);
  QFont& qt = font.font_;
  if (!font.description_->face_name.isEmpty()) {
    qt.setFamily(font.description_->face_name);
  }
  const int weight = description.weight == 0 ? 400 : std::clamp(description.weight, 1, 1000);
  qt.setWeight(static_cast<QFont::Weight>(weight));
  qt.setItalic(description.italic != 0);
  qt.setUnderline(description.underline != 0);
  qt.setStrikeOut(description.strike_out != 0);
  if (description.height < 0) {
    qt.setPixelSize(static_cast<int>(
        std::min<int64_t>(-static_cast<int64_t>(description.height), kMaxFontPixels)));
  } else if (description.height == 0) {
    qt.setPixelSize(kDefaultPixelSize);
  } else {
    const int cell = std::min(description.height, kMaxFontPixels);
    qt.setPixelSize(cell);
    const int measured = QFontMetrics(qt).height();
    if (measured > 0) {
      qt.setPixelSize(std::max(1, static_cast<int>(static_cast<int64_t>(cell) * cell / measured)));
    }
  }
  return font;
}

}  // namespace platform
