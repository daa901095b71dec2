// The picture on the face: an icon through its own mask, a bitmap through its key colour (the
// top-left pixel's), so that the face shows through; a disabled button shows a grey silhouette.
#include <algorithm>
#include <cmath>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/icons.h"
#include "platform/drawing/raster_ops.h"
#include "service/kx_buttons/button_colors.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

void kxButtons_H::DrawPicture(platform::Rect rect) {
  if (!HasPictureSize()) {
    return;
  }
  if (scaled_picture_.IsNull()) {
    PrepareScaledPicture(rect.Width(), rect.Height(), nullptr);
  }
  if (DrawnShape() >= 7) {
    const int shrink = PressedOver() ? 1 : 0;
    rect = {shrink, shrink, width() - shrink, height() - shrink};
  }
  int w = rect.Width();
  int h = rect.Height();
  if (w < 1 || h < 1) {
    return;
  }
  const bool enabled = isEnabled();
  platform::DeviceContext disabled_target;
  if (!enabled) {
    disabled_target = platform::DeviceContext::CreateMemory();
    disabled_target.Select(platform::Bitmap::Colour(w, h));
    disabled_target.Select(platform::Brush::Solid(kWhite));
    platform::BitBlt(disabled_target, 0, 0, w, h, nullptr, 0, 0, platform::kPatCopy);
  }
  platform::DeviceContext& target = enabled ? back_buffer_ : disabled_target;
  const platform::Rect target_rect = enabled ? rect : platform::Rect{0, 0, w, h};
  if (picture_is_icon_ == 1) {
    platform::DrawIconEx(target, target_rect.left, target_rect.top, picture_.Icon(), w, h);
  } else if (!scaled_picture_.IsNull()) {
    BlitTransparent(target, target_rect, scaled_picture_, {0, 0, 0, 0}, w, h);
  }
  if (!enabled) {
    // Black parts of the silhouette take the grey brush, white parts keep the face.
    const platform::ColorRef background = back_buffer_.SetBkColor(kWhite);
    const platform::Brush brush = back_buffer_.Select(platform::Brush::Solid(kGrey));
    platform::BitBlt(back_buffer_, rect.left, rect.top, rect.Width(), rect.Height(),
                     &disabled_target, 0, 0, platform::kPsdpxax);
    back_buffer_.SetBkColor(background);
    back_buffer_.Select(brush);
  }
}

// Copies `bitmap` onto `dest` at the destination rectangle's top-left corner, width by height
// (made smaller to fit a smaller destination), with its key-coloured pixels left out.
void kxButtons_H::BlitTransparent(platform::DeviceContext& dest, const platform::Rect& dest_rect,
                                  const platform::Bitmap& bitmap, platform::Rect source_rect,
                                  int& width, int& height) {
  platform::DeviceContext source = platform::DeviceContext::CreateMemory();
  source.Select(bitmap);
  if (source_rect.right == 0) {
    source_rect.right = scaled_picture_width_;
  }
  if (source_rect.bottom == 0) {
    source_rect.bottom = scaled_picture_height_;
  }
  const int source_width = source_rect.Width();
  const int source_height = source_rect.Height();
  const int dest_width = dest_rect.right != 0 ? dest_rect.Width() : width;
  const int dest_height = dest_rect.bottom != 0 ? dest_rect.Height() : height;
  if (width < 1 || height < 1) {
    return;
  }
  if (dest_width < width || dest_height < height) {
    const double ratio = std::min(static_cast<double>(dest_width) / width,
                                  static_cast<double>(dest_height) / height);
    width = static_cast<int>(std::nearbyint(width * ratio));
    height = static_cast<int>(std::nearbyint(height * ratio));
  }
  const platform::ColorRef key = ResolveSysColor(source.GetPixel(0, 0));

  platform::DeviceContext work = platform::DeviceContext::CreateMemory();
  platform::DeviceContext copy = platform::DeviceContext::CreateMemory();
  platform::DeviceContext mask = platform::DeviceContext::CreateMemory();
  work.Select(platform::Bitmap::Colour(dest_width, dest_height));
  copy.Select(platform::Bitmap::Colour(source_width, source_height));
  mask.Select(platform::Bitmap::Monochrome(source_width, source_height));

  // What lies under the picture.
  platform::BitBlt(work, 0, 0, dest_width, dest_height, &dest, dest_rect.left, dest_rect.top,
                   platform::kSrcCopy);
  copy.SetBkColor(source.BkColor());
  copy.SetTextColor(source.TextColor());
  platform::BitBlt(copy, 0, 0, source_width, source_height, &source, source_rect.left,
                   source_rect.top, platform::kSrcCopy);
  // The mask: white where the picture has its key colour, black elsewhere.
  copy.SetBkColor(key);
  copy.SetTextColor(kWhite);
  platform::BitBlt(mask, 0, 0, source_width, source_height, &copy, 0, 0, platform::kSrcCopy);
  // The key-coloured pixels of the copy become black.
  copy.SetTextColor(kBlack);
  copy.SetBkColor(kWhite);
  platform::BitBlt(copy, 0, 0, source_width, source_height, &mask, 0, 0, platform::kDsna);
  // The background turns black where the picture is opaque, and the picture fills it in.
  platform::StretchBlt(work, 0, 0, width, height, &mask, 0, 0, source_width, source_height,
                       platform::kSrcAnd);
  platform::StretchBlt(work, 0, 0, width, height, &copy, 0, 0, source_width, source_height,
                       platform::kSrcPaint);
  platform::BitBlt(dest, dest_rect.left, dest_rect.top, dest_width, dest_height, &work, 0, 0,
                   platform::kSrcCopy);
}

}  // namespace dravost
