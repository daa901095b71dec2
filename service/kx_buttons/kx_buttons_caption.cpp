// The face's finish: the picture and the caption with its pressed offset, embossed and engraved
// copies and disabled looks; the three one-pixel edge rings that follow slanted sides; the focus
// box.
#include "platform/drawing/focus_rect.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text.h"
#include "service/kx_buttons/button_colors.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

platform::Rect Moved(const platform::Rect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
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

void kxButtons_H::CaptionPass(platform::Rect rect, int32_t colour) {
  SelectDrawingTool(back_buffer_, DrawingTool::kTextColor, colour);
  platform::DrawText(back_buffer_, ShownCaption(), rect, CaptionFormat(DrawnCaptionAlign()));
}

void kxButtons_H::DrawCaption(int32_t face, int32_t caption_colour, bool latched, bool toggle) {
  const bool pressed_over = PressedOver();
  const qint32 shape = DrawnShape();
  platform::Rect caption = caption_rect_;
  platform::Rect picture = picture_rect_;
  if ((latched || pressed_over) && DrawnStyle() != 3) {
    const int dx = shape <= 3 ? 1 : 0;
    caption = Moved(caption, dx, 1);
    picture = Moved(picture, dx, 1);
  }
  if (!(value_ && shape >= 7)) {
    DrawPicture(picture);
  }
  // Shapes 5 to 8 show their caption only while latched.
  if (caption_.isEmpty() || (shape > 4 && !value_)) {
    return;
  }
  if (!isEnabled()) {
    int32_t colour = caption_colour;
    if (caption_colour < 0 || DrawnGradientMode() != 0) {
      colour = static_cast<int32_t>(kWhite);
      caption = Moved(caption, 1, 1);
      toggle = false;
    }
    CaptionPass(caption, colour);
    if (!toggle) {
      CaptionPass(Moved(caption, -1, -1), static_cast<int32_t>(kGrey));
    }
    return;
  }
  int32_t ink = static_cast<int32_t>(fore_color_);
  if (hovering_ && !pressed_over) {
    ink = static_cast<int32_t>(hover_fore_color_);
  } else if (DrawnGradientMode() != 0 && !value_) {
    ink = static_cast<int32_t>(fore_color_);
  } else if (DrawnStyle() == 7) {
    ink = caption_colour;
  }
  if (DrawnCaptionStyle() != 0) {
    const int16_t delta = DrawnCaptionStyle() == 2 ? 40 : -40;
    const auto rgb_face = static_cast<platform::ColorRef>(face);
    caption = Moved(caption, -1, 0);
    CaptionPass(caption, static_cast<int32_t>(AdjustColor(rgb_face, delta)));
    caption = Moved(caption, 2, 2);
    CaptionPass(caption, static_cast<int32_t>(AdjustColor(rgb_face, -delta)));
    caption = Moved(caption, -1, -1);
  }
  CaptionPass(caption, ink);
}

void kxButtons_H::DrawEdgeLines(EdgePoints& points, const EdgeColors& colours,
                                int32_t outer_pen_style) {
  const int w = width();
  const int h = height();
  const qint32 shape = DrawnShape();
  const int sl = shape == 1 || shape == 3 ? 1 : 0;
  const int sr = shape == 2 || shape == 3 ? 1 : 0;
  const int x = edge_left_x_;
  const int y = edge_right_x_;
  points[0] = {x + 2 - 4 * sl, h - 3};
  points[1] = {2 * sl + 2, 2};
  points[2] = {y - 3 + 3 * sr, 2};
  points[3] = {w - 3 - 3 * sr, h - 3};
  points[4] = {x + 1 - 4 * sl, h - 3};
  points[5] = points[0] + QPoint(sl - 1, 1);
  points[6] = points[1] + QPoint(-sl - 1, -1);
  points[7] = points[2] + QPoint(1 - sr, -1);
  points[8] = points[3] + QPoint(sr + 1, 1);
  points[9] = points[4] + QPoint(-1, 1);
  points[10] = {x - sl, h - 1 + sl};
  points[11] = {0, 0};
  points[12] = {y + sr - 1, 0};
  points[13] = {w - 1, h - 1 + sr};
  points[14] = {x - 2 * sl - 1, h - 1};
  std::optional<int32_t> pen_colour;
  for (size_t j = 0; j <= 13; ++j) {
    if (j == 4 || j == 9) {
      continue;
    }
    const size_t slot = j <= 3 ? j + 1 : j <= 8 ? j : j - 1;
    const int32_t colour = colours[slot];
    if (colour < 0) {
      continue;
    }
    if (colour != pen_colour) {
      const int style = j >= 10 && outer_pen_style >= 0 ? outer_pen_style : 0;
      SelectDrawingTool(back_buffer_, DrawingTool::kPen, colour, false, 1, style);
      pen_colour = colour;
    }
    platform::Polyline(back_buffer_, std::span(points.data() + j, 2));
  }
  points[15] = {w - 1, h - 1};
  platform::Polyline(back_buffer_, std::span(points.data() + 14, 2));
}

void kxButtons_H::DrawFocusBox(int32_t colour, bool solid, bool around_caption,
                               EdgePoints& points) {
  const qint32 shape = DrawnShape();
  if ((state_flags_ & kFocusLook) == 0 || shape >= 7) {
    return;
  }
  if (shape >= 4) {
    if (DrawnStyle() == 2) {
      return;
    }
    around_caption = true;
  }
  const int w = width();
  const int h = height();
  const auto pen = [&](int32_t pen_colour) {
    SelectDrawingTool(back_buffer_, DrawingTool::kPen,
                      static_cast<int32_t>(ResolveSysColor(static_cast<uint32_t>(pen_colour))));
  };
  if (shape >= 1 && shape <= 3) {
    // The box follows the slanted outline, always in solid lines.
    const int fl = edge_left_x_ != 0 ? 1 : 0;
    const int fr = w > edge_right_x_ ? 1 : 0;
    points[0] = {edge_left_x_ + 4 - 6 * fl, h - 5};
    points[1] = {4 * fl + 4, 4};
    points[2] = {edge_right_x_ + 4 * fr - 5, 4};
    points[3] = {w - 5 - 6 * fr, h - 5};
    points[4] = {edge_left_x_ + 3 - 4 * fl, h - 5};
    pen(colour);
    platform::Polyline(back_buffer_, std::span(points.data(), 5));
    return;
  }
  pen(colour < 0 ? 0 : colour);
  platform::Rect box;
  if (around_caption) {
    box = caption_rect_;
    if (caption_.isEmpty()) {
      box = picture_rect_;
      box.bottom = std::min(box.bottom, h - 4);
      box.right = std::min(box.right, w - 4);
    }
    const int g =
        caption_rect_.right < edge_right_x_ - 4 && caption_rect_.left > edge_left_x_ + 4 ? 2 : 1;
    const int p = (value_ || PressedOver()) && DrawnStyle() != 3 ? 1 : 0;
    const int q = shape <= 3 ? p : 0;
    box = Moved(box, q - g, p - g);
    box.right += 2 * g + q;
    box.bottom += 2 * g + p;
    points[0] = {box.left, box.top};
    points[1] = {box.right - 1, box.top};
    points[2] = {box.right - 1, box.bottom - 1};
    points[3] = {box.left, box.bottom - 1};
  } else {
    box = {edge_left_x_ + 4, 4, edge_right_x_ - 4, h - 4};
    points[0] = {box.left, box.bottom};
    points[1] = {box.left, box.top};
    points[2] = {box.right, box.top};
    points[3] = {box.right, box.bottom};
  }
  points[4] = points[0];
  if (solid) {
    platform::Polyline(back_buffer_, std::span(points.data(), 5));
  } else {
    platform::DrawFocusRect(back_buffer_, box);
  }
}

}  // namespace dravost
