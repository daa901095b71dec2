// Where the caption and the picture go: the caption measured in the back buffer's font, room for
// a small picture beside, above or below it, the caption aligned within the part of the face that
// the shape leaves straight. The drawing only reads the two rectangles.
#include <algorithm>

#include "platform/drawing/text.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

// Holds the rectangle's edges within the limits without moving the others.
void Limit(platform::Rect& rect, int left, int top, int right, int bottom) {
  rect.left = std::max(rect.left, left);
  rect.top = std::max(rect.top, top);
  rect.right = std::min(rect.right, right);
  rect.bottom = std::min(rect.bottom, bottom);
}

}  // namespace

QString kxButtons_H::ShownCaption() const {
  if (!caption_.contains(QStringLiteral("||"))) {
    return caption_;
  }
  QString text = caption_;
  return text.replace(QStringLiteral("||"), QStringLiteral("\r\n"));
}

void kxButtons_H::LayoutCaptionAndPicture(bool prepare_picture) {
  const int w = width();
  const int h = height();
  const int s = edge_left_x_;
  const int t = edge_right_x_;
  const qint32 shape = DrawnShape();
  // The usable span: its left, its width for centring and its right limit.
  int x_left = 0;
  int x_width = t;
  int x_right = w;
  switch (shape) {
    case 1:
      x_left = s - s / 3 + 3;
      x_width = w - x_left;
      break;
    case 2:
      x_width = t + (w - t) / 3;
      x_right = x_width;
      break;
    case 3:
      x_left = s - s / 3 + 3;
      x_right = t + (w - t) / 3;
      x_width = x_right - x_left;
      break;
    case 7:
    case 8:
      x_left = 3;
      x_width = t - 3;
      x_right = t - 3;
      break;
    default:
      break;
  }

  const int p = DrawnPictureSize();
  const qint32 picture_align = DrawnPictureAlign();
  const bool has_picture = HasPictureSize();
  int pad_left = 0;
  int pad_right = 0;
  int pad_top = 0;
  int pad_bottom = 0;
  if (has_picture && p <= 32) {
    switch (picture_align) {
      case 0:
      case 1:
        pad_left = p;
        break;
      case 2:
      case 3:
        pad_right = p;
        break;
      case 4:
        pad_top = p;
        break;
      default:
        pad_bottom = p;
        break;
    }
  }
  const bool room_across = pad_left > 0 || pad_right > 0;
  const bool room_down = pad_top > 0 || pad_bottom > 0;

  int text_width = 0;
  int text_height = 0;
  if (!caption_.isEmpty()) {
    platform::Rect measured{0, 0, x_width - 8 - (room_across ? p : 0), h - 8 - (room_down ? p : 0)};
    platform::DrawText(back_buffer_, ShownCaption(), measured,
                       platform::kDtCalcRect | platform::kDtWordBreak);
    text_width = measured.right;
    text_height = measured.bottom;
    if (DrawnCaptionStyle() != 0) {
      text_width += 2;
      text_height += 2;
    }
  }

  platform::Rect caption{0, 0, 0, 0};
  if (!caption_.isEmpty()) {
    int dx = 0;
    switch (DrawnCaptionAlign()) {
      case 0:
        dx = x_left + 4 + pad_left + (pad_left > 0 ? 4 : 0);
        break;
      case 1:
        dx = x_right - pad_right - 4 - text_width - (pad_right > 0 ? 4 : 0);
        break;
      default:
        if (pad_left > 0 && picture_align == 1) {
          dx = (x_width - (text_width + pad_left + 4)) / 2 + x_left + 4 + pad_left;
        } else if (pad_right > 0 && picture_align == 3) {
          dx = (x_width - (text_width + pad_right + 4)) / 2 + x_left;
        } else {
          dx = (x_width - pad_left - pad_right - text_width) / 2 + x_left + pad_left;
        }
        break;
    }
    caption = {dx, 0, dx + text_width, text_height};
  }

  platform::Rect picture{0, 0, 0, 0};
  int caption_down = (h - text_height) / 2;
  if (has_picture) {
    int left = 0;
    int top = (h - p) / 2;
    switch (picture_align) {
      case 0:
        left = x_left + 4;
        break;
      case 1:
        left = caption_.isEmpty() ? x_left + 4 : caption.left - 4 - pad_left;
        break;
      case 2:
        left = x_right - 4 - pad_right;
        break;
      case 3:
        left = caption_.isEmpty() ? x_right - 4 - pad_right : caption.right + 4;
        break;
      case 4:
        left = (x_width - p) / 2 + x_left;
        top = (h - (text_height + pad_top)) / 2;
        caption_down = top + 2 + pad_top;
        break;
      default: {
        left = (x_width - p) / 2 + x_left;
        const int v = (h - (text_height + pad_bottom)) / 2;
        top = v + text_height + 4;
        caption_down = v + 2;
        break;
      }
    }
    picture = {left, top, left + p, top + p};
  }
  caption.top += caption_down;
  caption.bottom += caption_down;
  Limit(caption, x_left + 4, 4, x_right - 4, h - 5);
  caption_rect_ = caption;

  if (p <= 32) {
    Limit(picture, x_left + 4, 4, x_right - 4, h - 5);
  } else if (p == 40) {
    picture = shape == 6 ? platform::Rect{1, 1, w - 1, h - 1} : platform::Rect{3, 3, w - 3, h - 3};
    prepare_picture = true;
  } else if (shape >= 7) {
    picture = {0, 0, w, h};
  } else if (has_picture) {
    const QSize fitted = ScaleToFit(x_width - 12, h - 12);
    const int left = (x_width - fitted.width()) / 2 + x_left;
    const int top = (h - fitted.height()) / 2;
    picture = {left, top, left + fitted.width(), top + fitted.height()};
    prepare_picture = true;
  }
  picture_rect_ = picture;
  if (prepare_picture) {
    PrepareScaledPicture(picture.Width(), picture.Height(), nullptr);
  }
}

}  // namespace dravost
