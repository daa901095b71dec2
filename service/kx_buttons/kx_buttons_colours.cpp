// The resources derived from the properties (the back buffer's font, the picture's size and kind,
// the four face colours of the look) and the first painting step of every redraw: the rings of
// the shaped buttons and the face, solid, shaded or as a gradient.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing/region.h"
#include "service/kx_buttons/button_colors.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

void kxButtons_H::RefreshDrawingResource(QStringView name) {
  if (name.compare(u"Font", Qt::CaseInsensitive) == 0) {
    const QFont current = font();
    const double points = current.pointSizeF() > 0 ? current.pointSizeF()
                                                   : current.pixelSize() * 72.0 / logicalDpiY();
    platform::LogFont description;
    description.height = -static_cast<int32_t>(
        std::lround(points * 20 / std::max(1, host_.Screen().twips_per_pixel_y)));
    description.weight = current.weight();
    description.italic = current.italic() ? 1 : 0;
    description.underline = current.underline() ? 1 : 0;
    description.strike_out = current.strikeOut() ? 1 : 0;
    description.char_set = 1;
    description.face_name = current.family().left(31);
    const platform::Font replaced = back_buffer_.Select(platform::Font::FromLogFont(description));
    if (initial_font_.IsNull()) {
      initial_font_ = replaced;
    }
    caption_font_ = back_buffer_.SelectedFont();
  } else if (name.compare(u"Picture", Qt::CaseInsensitive) == 0) {
    // The scaled copy belongs to the picture it was made from; a picture loaded into a live button
    // would otherwise show the one before it until the next size change.
    scaled_picture_ = {};
    switch (picture_.PictureType()) {
      case platform::Picture::Type::kBitmap:
        picture_is_icon_ = 0;
        picture_width_ = picture_.Bitmap().width();
        picture_height_ = picture_.Bitmap().height();
        break;
      case platform::Picture::Type::kIcon: {
        const QIcon icon = picture_.Icon();
        const QSize size = icon.availableSizes().value(0, icon.actualSize(QSize(32, 32)));
        picture_is_icon_ = 1;
        picture_width_ = size.width();
        picture_height_ = size.height();
        break;
      }
      case platform::Picture::Type::kMetafile:
        picture_width_ = 0;
        picture_height_ = 0;
        break;
      case platform::Picture::Type::kNone:
        picture_width_ = 0;
        picture_height_ = 0;
        break;
    }
  } else if (name.compare(u"BackColor", Qt::CaseInsensitive) == 0) {
    const platform::ColorRef back = ResolveSysColor(back_color_);
    const platform::ColorRef hover = ResolveSysColor(hover_back_color_);
    face_color_ = back;
    pressed_face_color_ = back;
    hover_face_color_ = hover;
    switch (DrawnStyle()) {
      case 2:
        face_color_ = AdjustColor(back, 48, true);
        pressed_face_color_ = AdjustColor(face_color_, -32, true);
        hover_face_color_ = AdjustColor(hover, 48, true);
        checked_face_color_ = AdjustColor(kWhite, -32, true);
        break;
      case 3:
        pressed_face_color_ = AdjustColor(kGrey, 12);
        checked_face_color_ = AdjustColor(pressed_face_color_, 31);
        break;
      case 7:
        face_color_ = AdjustColor(back, 31);
        pressed_face_color_ = AdjustColor(kGrey, -16);
        hover_face_color_ = AdjustColor(hover, 31);
        checked_face_color_ = AdjustColor(kGrey, 16, true);
        break;
      default:
        checked_face_color_ = AdjustColor(kWhite, -32);
        break;
    }
  }
}

void kxButtons_H::FillBackground(int32_t face, int16_t& edge_mode, int16_t& draw_result,
                                 int32_t& gradient_end, int32_t& hover_face) {
  FrameRegionEdges(draw_result);
  if (draw_result == 0) {
    return;
  }
  const bool pressed_over = PressedOver();
  edge_mode = pressed_over ? 2 : (state_flags_ & kFocusLook) != 0 ? 1 : 0;
  if (hover_face < 0) {
    hover_face = face;
  }
  const int32_t fill =
      hovering_ && ((mode_ == 0 && !pressed_over) || (mode_ > 0 && !value_)) ? hover_face : face;
  const int w = width();
  const int h = height();
  if (DrawnGradientMode() != 0 && !value_ && DrawnShape() < 7) {
    if (hovering_ && !pressed_over && gradient_color_ != hover_back_color_) {
      DrawRectangle(back_buffer_, 0, 0, w, h, hover_face);
    } else {
      if (gradient_end < 0) {
        gradient_end = face;
      }
      PaintGradient(static_cast<platform::ColorRef>(face),
                    static_cast<platform::ColorRef>(gradient_end));
    }
  } else if (DrawnStyle() == 2 && (isEnabled() || mode_ > 0)) {
    // The face darkens by 25 from its top row to its bottom row.
    for (int y = 0; y < h; ++y) {
      const auto delta = static_cast<int16_t>(std::nearbyint(-(25.0 / h) * y));
      DrawRectangle(
          back_buffer_, 0, y, w, y + 1,
          static_cast<int32_t>(AdjustColor(static_cast<platform::ColorRef>(fill), delta, true)));
    }
  } else {
    DrawRectangle(back_buffer_, 0, 0, w, h, fill);
  }
}

// The clipping and the rings of the shaped buttons before the face: the face then fills what
// the clip leaves, and the rings between the inset regions keep their border or gradient.
void kxButtons_H::FrameRegionEdges(int16_t& draw_result) {
  if (OffsetForCustomClick()) {
    draw_result = 0;
    return;
  }
  draw_result = 1;
  const bool pressed_over = PressedOver();
  const qint32 style = DrawnStyle();
  const qint32 shape = DrawnShape();
  if (!hovering_ && !pressed_over && !value_ && style == 5) {
    back_buffer_.RemoveClipRegion();
    return;
  }
  const qint32 saved = gradient_mode_;
  back_buffer_.RemoveClipRegion();
  const bool ringed = shape != 6 && shape != 7;
  if (style == 5 && (value_ || ringed)) {
    gradient_mode_ = 3;
    PaintGradient(kWhite, kGrey);
    ClipTo(inset_region2_);
    draw_result = 4;
  }
  if ((pressed_over || value_) && ringed) {
    ClipTo(inset_region1_);
    gradient_mode_ = 3;
    PaintGradient(kGrey, kWhite);
    ClipTo(inset_region2_);
    draw_result = 4;
  } else if (ringed) {
    ClipTo(inset_region1_);
    draw_result = 3;
  } else if (shape == 7) {
    PaintPictureRing(window_region_);
    ClipTo(inset_region1_);
    draw_result = 3;
  } else if (hovering_) {
    platform::FrameRgn(back_buffer_, window_region_, platform::Brush::Solid(kBlack));
    ClipTo(inset_region1_);
    draw_result = 3;
  }
  gradient_mode_ = saved;
}

// Bands of one colour each, across the button for GradientMode 1 and 2 and down it for 3 and 4;
// a button longer than a quarter of the screen gets bands two pixels wide.
void kxButtons_H::PaintGradient(platform::ColorRef first, platform::ColorRef second) {
  const bool across = gradient_mode_ <= 2;
  const int length = across ? width() : height();
  if (length <= 0) {
    return;
  }
  const platform::ScreenMetrics screen = host_.Screen();
  const int screen_length = across ? screen.width : screen.height;
  const int band = screen_length / length < 4 ? 2 : 1;
  const int n = length / band;
  const std::vector<platform::ColorRef> colours = GradientSteps(n, first, second);
  const bool reversed = gradient_mode_ == 2 || gradient_mode_ == 4;
  for (int k = 0; k < n; ++k) {
    const auto colour =
        static_cast<int32_t>(colours[static_cast<size_t>(reversed ? n - 1 - k : k)]);
    if (across) {
      DrawRectangle(back_buffer_, k * band, 0, (k + 1) * band, height(), colour);
    } else {
      DrawRectangle(back_buffer_, 0, k * band, width(), (k + 1) * band, colour);
    }
  }
}

}  // namespace dravost
