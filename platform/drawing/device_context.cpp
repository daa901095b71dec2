#include "platform/drawing/device_context.h"

#include <utility>

#include "platform/drawing/internal/pixel_target.h"

namespace platform {

struct DeviceContext::State {
  Bitmap bitmap = Bitmap::Monochrome(1, 1);
  Brush brush = Brush::Solid(0xFFFFFF);
  Pen pen = Pen::Make(PenStyle::kSolid, 1, 0x000000);
  Font font = Font::FromLogFont(LogFont{});
  ColorRef text_color = 0x000000;
  ColorRef bk_color = 0xFFFFFF;
  BackgroundMode bk_mode = BackgroundMode::kOpaque;
  std::optional<Region> clip;
  QPoint position;
};

DeviceContext::DeviceContext() = default;
DeviceContext::DeviceContext(std::unique_ptr<State> state) : state_(std::move(state)) {}
DeviceContext::DeviceContext(DeviceContext&&) noexcept = default;
DeviceContext& DeviceContext::operator=(DeviceContext&&) noexcept = default;
DeviceContext::~DeviceContext() = default;

DeviceContext DeviceContext::CreateMemory() {
  return DeviceContext(std::make_unique<State>());
}

namespace {

template <typename Object>
Object Exchange(Object& selected, const Object& replacement) {
  if (replacement.IsNull()) {
    return {};
  }
  return std::exchange(selected, replacement);
}

}  // namespace

Bitmap DeviceContext::Select(const Bitmap& bitmap) {
  return state_ ? Exchange(state_->bitmap, bitmap) : Bitmap();
}

Brush DeviceContext::Select(const Brush& brush) {
  return state_ ? Exchange(state_->brush, brush) : Brush();
}

Pen DeviceContext::Select(const Pen& pen) {
  return state_ ? Exchange(state_->pen, pen) : Pen();
}

Font DeviceContext::Select(const Font& font) {
  return state_ ? Exchange(state_->font, font) : Font();
}

Bitmap DeviceContext::SelectedBitmap() const {
  return state_ ? state_->bitmap : Bitmap();
}

Brush DeviceContext::SelectedBrush() const {
  return state_ ? state_->brush : Brush();
}

Pen DeviceContext::SelectedPen() const {
  return state_ ? state_->pen : Pen();
}

Font DeviceContext::SelectedFont() const {
  return state_ ? state_->font : Font();
}

ColorRef DeviceContext::SetTextColor(ColorRef color) {
  return state_ ? std::exchange(state_->text_color, color & 0xFFFFFF) : kClrInvalid;
}

ColorRef DeviceContext::TextColor() const {
  return state_ ? state_->text_color : 0;
}

ColorRef DeviceContext::SetBkColor(ColorRef color) {
  return state_ ? std::exchange(state_->bk_color, color & 0xFFFFFF) : kClrInvalid;
}

ColorRef DeviceContext::BkColor() const {
  return state_ ? state_->bk_color : 0xFFFFFF;
}

BackgroundMode DeviceContext::SetBkMode(BackgroundMode mode) {
  return state_ ? std::exchange(state_->bk_mode, mode) : BackgroundMode::kOpaque;
}

BackgroundMode DeviceContext::BkMode() const {
  return state_ ? state_->bk_mode : BackgroundMode::kOpaque;
}

void DeviceContext::SelectClipRegion(const Region& region) {
  if (state_) {
    state_->clip = region;
  }
}

void DeviceContext::RemoveClipRegion() {
  if (state_) {
    state_->clip.reset();
  }
}

std::optional<Region> DeviceContext::ClipRegion() const {
  return state_ ? state_->clip : std::nullopt;
}

QImage* DeviceContext::Pixels() const {
  return state_ ? state_->bitmap.Pixels() : nullptr;
}

bool DeviceContext::IsMonochrome() const {
  return state_ && state_->bitmap.IsMonochrome();
}

const Region* DeviceContext::Clip() const {
  return state_ && state_->clip ? &*state_->clip : nullptr;
}

QPoint DeviceContext::MoveTo(int x, int y) {
  return state_ ? std::exchange(state_->position, QPoint(x, y)) : QPoint();
}

QPoint DeviceContext::CurrentPosition() const {
  return state_ ? state_->position : QPoint();
}

ColorRef DeviceContext::GetPixel(int x, int y) const {
  const drawing_internal::PixelTarget target(*this);
  if (!target.Contains(x, y)) {
    return kClrInvalid;
  }
  return FromQRgb(target.image->pixel(x, y));
}

ColorRef DeviceContext::SetPixel(int x, int y, ColorRef color) {
  const drawing_internal::PixelTarget target(*this);
  if (!target.Contains(x, y)) {
    return kClrInvalid;
  }
  target.Plot(x, y, color);
  return FromQRgb(target.Stored(color));
}

}  // namespace platform
