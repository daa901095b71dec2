// The resources derived from the properties (the back buffer's font, the picture's size and kind,
// the four face colours of the look) and the first painting step of every redraw: the rings of
// the shaped buttons and the face, solid, shaded or as a gradient.
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/raster_ops.h"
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
    // The face darkens by 25 from its top row to its bottom row. How much each row darkens
    // depends on the height alone and is kept; each darkening's colour is worked out once.
    const size_t height = static_cast<size_t>(std::max(h, 0));
    if (shade_steps_.size() != height) {
      shade_steps_.resize(height);
      const double slope = -(25.0 / h);
      for (size_t y = 0; y < height; ++y) {
        shade_steps_[y] = static_cast<int16_t>(-std::nearbyint(slope * static_cast<double>(y)));
      }
    }
    std::array<platform::ColorRef, 26> shades{};
    const int darkest = height > 0 ? shade_steps_.back() : -1;
    for (int step = 0; step <= darkest; ++step) {
      shades[static_cast<size_t>(step)] =
          AdjustColor(static_cast<platform::ColorRef>(fill), static_cast<int16_t>(-step), true);
    }
    std::vector<platform::ColorRef> rows(height);
    for (size_t y = 0; y < height; ++y) {
      rows[y] = shades[static_cast<size_t>(shade_steps_[y])];
    }
    PaintRows(rows);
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
  } else if (shape == 7 || hovering_) {
    platform::FrameRgn(back_buffer_, window_region_,
                       platform::Brush::Solid(shape == 6 ? kBlack : ResolveSysColor(back_color_)));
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
  const bool reversed = gradient_mode_ == 2 || gradient_mode_ == 4;
  if (!across) {
    const std::vector<platform::ColorRef> colours = GradientSteps(n, first, second);
    std::vector<platform::ColorRef> rows(static_cast<size_t>(n) * static_cast<size_t>(band));
    for (size_t row = 0; row < rows.size(); ++row) {
      const size_t k = row / static_cast<size_t>(band);
      rows[row] = colours[reversed ? colours.size() - 1 - k : k];
    }
    PaintRows(rows);
    return;
  }
  // Every row of a gradient across the button is the same, and a band one pixel wide and the full
  // height down would be filled a pixel per row: the bands are painted into one row, which is
  // stretched down the button through the back buffer's clip. The row is kept for the next
  // redraw with the same gradient, and its bitmap for the next gradient of the same length.
  const GradientRowKey key{n, band, first, second, reversed};
  if (key != gradient_row_key_) {
    platform::Bitmap row = gradient_row_.SelectedBitmap();
    if (row.Width() != n * band || row.IsMonochrome()) {
      row = platform::Bitmap::Colour(n * band, 1);
      if (row.IsNull()) {
        return;
      }
      gradient_row_.Select(row);
    }
    const std::vector<platform::ColorRef> colours = GradientSteps(n, first, second);
    auto* pixels = reinterpret_cast<QRgb*>(row.Pixels()->scanLine(0));
    // A band is one or two pixels wide, so its first and last pixels are all of it: two plain
    // stores rather than a fill of a length known only as it runs.
    for (int k = 0; k < n; ++k) {
      const QRgb pixel = platform::ToQRgb(colours[static_cast<size_t>(reversed ? n - 1 - k : k)]);
      QRgb* const at = pixels + static_cast<ptrdiff_t>(k) * band;
      at[0] = pixel;
      at[band - 1] = pixel;
    }
    gradient_row_key_ = key;
  }
  platform::StretchBlt(back_buffer_, 0, 0, n * band, height(), &gradient_row_, 0, 0, n * band, 1,
                       platform::kSrcCopy);
  // The brush and pen stay as the last band's rectangle leaves them: the closing edge line draws
  // in that pen.
  if (n > 0) {
    SelectDrawingTool(back_buffer_, DrawingTool::kBrush,
                      static_cast<int32_t>(gradient_row_.GetPixel((n - 1) * band, 0)), true);
  }
}

// A rectangle per row, in the row's colour, would be a call per row: the colours go into one
// column of the back buffer's kind, which is stretched across the button through the back
// buffer's clip. Rows below the back buffer's bitmap have nothing to paint. The brush and pen are
// left as the last row's rectangle would leave them.
void kxButtons_H::PaintRows(const std::vector<platform::ColorRef>& colours) {
  if (colours.empty()) {
    return;
  }
  const platform::Bitmap target = back_buffer_.SelectedBitmap();
  const int rows = std::min(static_cast<int>(colours.size()), target.Height());
  const bool monochrome = target.IsMonochrome();
  platform::Bitmap column = row_colours_.SelectedBitmap();
  if (column.Height() != rows || column.IsMonochrome() != monochrome) {
    column = monochrome ? platform::Bitmap::Monochrome(1, rows) : platform::Bitmap::Colour(1, rows);
    row_colours_.Select(column);
  }
  if (QImage* pixels = column.Pixels()) {
    uchar* const bits = pixels->bits();
    const qsizetype stride = pixels->bytesPerLine();
    // The column's kind is settled once: each kind gets a loop of its own.
    const auto write = [&](auto pixel_of) {
      for (int y = 0; y < rows; ++y) {
        *reinterpret_cast<QRgb*>(bits + y * stride) =
            platform::ToQRgb(pixel_of(colours[static_cast<size_t>(y)]));
      }
    };
    if (monochrome) {
      write([](platform::ColorRef colour) { return platform::ToMonochrome(colour); });
    } else {
      write([](platform::ColorRef colour) { return colour & 0xFFFFFF; });
    }
    platform::StretchBlt(back_buffer_, 0, 0, width(), rows, &row_colours_, 0, 0, 1, rows,
                         platform::kSrcCopy);
  }
  SelectDrawingTool(back_buffer_, DrawingTool::kBrush, static_cast<int32_t>(colours.back()), true);
}

}  // namespace dravost
