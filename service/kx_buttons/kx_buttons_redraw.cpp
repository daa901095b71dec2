// Drawing the face: the back buffer that every step paints into, the control's surface that shows
// the finished face, the resources derived from the properties, and for now a plain face (the
// face colour, a raised or sunken edge, the caption and the focus box).
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/draw_edge.h"
#include "platform/drawing/focus_rect.h"
#include "platform/drawing/raster_ops.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/text.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

// The caption as drawn: "||" is a line break.
QString CaptionText(const QString& caption) {
  QString text = caption;
  return text.replace("||", "\r\n");
}

unsigned CaptionFormat(qint32 align) {
  switch (align) {
    case 0:
      return platform::kDtLeft | platform::kDtWordBreak;
    case 1:
      return platform::kDtRight | platform::kDtWordBreak;
    default:
      return platform::kDtCenter | platform::kDtWordBreak;
  }
}

}  // namespace

platform::ColorRef kxButtons_H::ResolveSysColor(uint32_t color) const {
  if ((color & 0x80000000u) != 0) {
    return platform::FromQRgb(platform::GetSysColor(static_cast<int>(color & 0xFF)));
  }
  return color;
}

void kxButtons_H::RefreshDrawingResource(const QString& name) {
  if (name.compare("Font", Qt::CaseInsensitive) == 0) {
    const QFont current = font();
    platform::LogFont description;
    description.height =
        current.pointSizeF() > 0
            ? -static_cast<int32_t>(std::lround(current.pointSizeF() * logicalDpiY() / 72.0))
            : -current.pixelSize();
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
  } else if (name.compare("Picture", Qt::CaseInsensitive) == 0) {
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
      case platform::Picture::Type::kNone:
        picture_width_ = 0;
        picture_height_ = 0;
        break;
    }
  } else if (name.compare("BackColor", Qt::CaseInsensitive) == 0) {
    face_color_ = ResolveSysColor(back_color_);
    pressed_face_color_ = face_color_;
    hover_face_color_ = ResolveSysColor(hover_back_color_);
  }
}

void kxButtons_H::ManageBackBuffer(bool build) {
  if (!build) {
    platform::BitBlt(surface_, 0, 0, width(), height(), &back_buffer_, 0, 0, platform::kSrcCopy);
    return;
  }
  if (back_buffer_.IsNull()) {
    back_buffer_ = platform::DeviceContext::CreateMemory();
    back_buffer_.SetBkMode(platform::BackgroundMode::kTransparent);
    initial_brush_ = back_buffer_.Select(platform::Brush::Solid(0));
    initial_pen_ = back_buffer_.Select(platform::Pen::Make(platform::PenStyle::kSolid, 1, 0));
  }
  RefreshDrawingResource("Font");
  if (initial_bitmap_.IsNull()) {
    initial_bitmap_ = back_buffer_.Select(platform::Bitmap::Colour(width(), height()));
  }
}

void kxButtons_H::HostResize() {
  if (!back_buffer_.IsNull() && !initial_bitmap_.IsNull()) {
    back_buffer_.Select(initial_bitmap_);
    initial_bitmap_ = {};
  }
  ManageBackBuffer(true);
  // The surface that shows the face follows the control's size; a size no bitmap can have shows
  // nothing.
  platform::Bitmap shown = platform::Bitmap::Colour(width(), height());
  surface_.Select(shown.IsNull() ? platform::Bitmap::Monochrome(1, 1) : shown);
  if (!drawing_delayed_) {
    LayoutCaptionAndPicture();
    RedrawButton();
  }
}

void kxButtons_H::LayoutCaptionAndPicture() {
  platform::Rect measured{0, 0, width() - 8, height() - 8};
  if (caption_.isEmpty() || back_buffer_.IsNull()) {
    measured = {};
  } else {
    platform::DrawText(back_buffer_, CaptionText(caption_), measured,
                       CaptionFormat(caption_align_) | platform::kDtCalcRect);
  }
  const int text_width = measured.Width();
  const int text_height = measured.Height();
  int left = (width() - text_width) / 2;
  if (caption_align_ == 0) {
    left = 4;
  } else if (caption_align_ == 1) {
    left = width() - 4 - text_width;
  }
  const int top = (height() - text_height) / 2;
  caption_rect_ = {left, top, left + text_width, top + text_height};
}

void kxButtons_H::RedrawButton() {
  if (drawing_delayed_ || back_buffer_.IsNull()) {
    return;
  }
  const int w = width();
  const int h = height();
  const bool pressed_over =
      (state_flags_ & (kMousePressed | kMouseOver)) == (kMousePressed | kMouseOver);
  const bool sunken = pressed_over || (mode_ != 0 && value_);
  const platform::ColorRef face = hovering_ && !pressed_over ? hover_face_color_
                                  : pressed_over             ? pressed_face_color_
                                                             : face_color_;
  back_buffer_.RemoveClipRegion();
  back_buffer_.Select(platform::Brush::Solid(face));
  back_buffer_.Select(platform::Pen::Make(platform::PenStyle::kSolid, 1, face));
  platform::Rectangle(back_buffer_, 0, 0, w, h);

  if (!caption_.isEmpty()) {
    const platform::ColorRef ink = !isEnabled()                 ? platform::Rgb(128, 128, 128)
                                   : hovering_ && !pressed_over ? ResolveSysColor(hover_fore_color_)
                                                                : ResolveSysColor(fore_color_);
    back_buffer_.SetTextColor(ink);
    platform::Rect box = caption_rect_;
    if (sunken) {
      box = {box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
    }
    platform::DrawText(back_buffer_, CaptionText(caption_), box, CaptionFormat(caption_align_));
  }
  if (QImage* pixels = back_buffer_.SelectedBitmap().Pixels()) {
    platform::DrawEdge(*pixels, QRect(0, 0, w, h),
                       sunken ? platform::kEdgeSunken : platform::kEdgeRaised, platform::kBfRect);
  }
  if ((state_flags_ & kFocusLook) != 0 && show_focus_rect_) {
    platform::DrawFocusRect(back_buffer_, {4, 4, w - 4, h - 4});
  }
  ManageBackBuffer(false);
  RequestRefresh();
}

void kxButtons_H::RequestRefresh() {
  // A hidden button is painted afresh when it shows: that paint is the host's.
  if (in_paint_ || !isVisible()) {
    return;
  }
  refresh_pending_ = true;
  update();
}

void kxButtons_H::paintEvent(QPaintEvent*) {
  // A paint that the button asked for shows the face it drew; any other is the host's Paint.
  if (!refresh_pending_) {
    in_paint_ = true;
    drawing_delayed_ = false;
    RedrawButton();
    in_paint_ = false;
  }
  refresh_pending_ = false;
  if (const QImage* shown = surface_.SelectedBitmap().Pixels()) {
    QPainter(this).drawImage(0, 0, *shown);
  }
}

}  // namespace dravost
