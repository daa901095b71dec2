// The redraw: every step paints into the back buffer, and the finished face is copied onto the
// control's surface in one step, which paintEvent shows. The drawing tools selected into the back
// buffer, the system colours, and the one-pixel move of CustomClick.
#include <QPaintEvent>
#include <QPainter>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/raster_ops.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/system_colors.h"
#include "service/kx_buttons/button_colors.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

qint32 InRangeOr(qint32 value, qint32 low, qint32 high, qint32 fallback) {
  return value >= low && value <= high ? value : fallback;
}

// The window's press offset for CustomClick 1 to 8.
constexpr std::array<QPoint, 9> kCustomClickOffsets{QPoint(0, 0),   QPoint(0, -1), QPoint(1, -1),
                                                    QPoint(-1, -1), QPoint(1, 1),  QPoint(-1, 1),
                                                    QPoint(1, 0),   QPoint(0, 1),  QPoint(-1, 0)};

platform::PenStyle PenStyleOf(int style) {
  switch (style) {
    case 1:
      return platform::PenStyle::kDash;
    case 2:
      return platform::PenStyle::kDot;
    default:
      return platform::PenStyle::kSolid;
  }
}

}  // namespace

qint32 kxButtons_H::DrawnStyle() const {
  return InRangeOr(button_style_, 0, 7, 0);
}
qint32 kxButtons_H::DrawnShape() const {
  return InRangeOr(button_shape_, 0, 8, 0);
}
qint32 kxButtons_H::DrawnCaptionAlign() const {
  return InRangeOr(caption_align_, 0, 2, 2);
}
qint32 kxButtons_H::DrawnCaptionStyle() const {
  return InRangeOr(caption_style_, 0, 2, 0);
}
qint32 kxButtons_H::DrawnPictureAlign() const {
  return InRangeOr(picture_align_, 0, 5, 0);
}
qint32 kxButtons_H::DrawnGradientMode() const {
  return InRangeOr(gradient_mode_, 0, 4, 0);
}
qint32 kxButtons_H::DrawnCustomClick() const {
  return InRangeOr(custom_click_, 0, 8, 0);
}
int kxButtons_H::DrawnPictureSize() const {
  switch (picture_size_pixels_) {
    case 24:
    case 32:
    case 40:
    case 48:
      return picture_size_pixels_;
    default:
      return 16;
  }
}

bool kxButtons_H::PressedOver() const {
  return (state_flags_ & (kMousePressed | kMouseOver)) == (kMousePressed | kMouseOver);
}

bool kxButtons_H::HasPictureSize() const {
  return static_cast<int64_t>(picture_width_) + picture_height_ > 0;
}

platform::ColorRef kxButtons_H::ResolveSysColor(uint32_t color) const {
  if ((color & 0x80000000u) != 0) {
    return platform::FromQRgb(platform::GetSysColor(static_cast<int>(color & 0xFF)));
  }
  return color;
}

void kxButtons_H::RedrawButton() {
  if (drawing_delayed_ || back_buffer_.IsNull()) {
    return;
  }
  // A resize while drawing was delayed left the shape and the layout of the size before.
  if (resize_pending_) {
    MakeButtonRegion();
    LayoutCaptionAndPicture();
    resize_pending_ = false;
  }
  EdgePoints points{};
  EdgeColors colours{};
  int16_t edge_mode = 0;
  int16_t draw_result = 0;
  switch (button_style_) {
    case 0:
      DrawStyle0(points, colours, edge_mode, draw_result);
      break;
    case 1:
      DrawStyle1(points, colours, edge_mode, draw_result);
      break;
    case 2:
      DrawStyle2(points, colours, edge_mode, draw_result);
      break;
    case 3:
      DrawStyle3(points, colours, edge_mode, draw_result);
      break;
    case 4:
      DrawStyle4(points, colours, edge_mode, draw_result);
      break;
    case 5:
      DrawStyle5(points, colours, edge_mode, draw_result);
      break;
    case 6:
      DrawStyle6(points, colours, edge_mode, draw_result);
      break;
    case 7:
      DrawStyle7(points, colours, edge_mode, draw_result);
      break;
    default:
      break;
  }
  if (draw_result == 0) {
    return;
  }
  ManageBackBuffer(false);
  if (draw_result > 1) {
    DrawRegionOutline(colours[12]);
  }
  RequestRefresh();
}

// The outline of a shaped window, on the control's surface after the copy, so that the back
// buffer keeps the face without it.
void kxButtons_H::DrawRegionOutline(int32_t outline_colour) {
  const qint32 shape = DrawnShape();
  const qint32 style = DrawnStyle();
  const std::optional<platform::Region>* region = nullptr;
  const std::optional<platform::Region> window_copy = window_region_;
  int32_t colour = outline_colour;
  if (shape >= 7) {
    if (hovering_ && !PressedOver()) {
      region = &window_copy;
      if (style != 2) {
        if (hover_face_color_ == ResolveSysColor(back_color_)) {
          return;
        }
        colour = static_cast<int32_t>(hover_face_color_);
      }
    } else if ((state_flags_ & kFocusLook) != 0) {
      region = shape == 8 ? &inset_region2_ : &inset_region1_;
      if (value_ && style != 2) {
        colour = static_cast<int32_t>(AdjustColor(pressed_face_color_, -32));
      }
    }
  } else if (shape >= 4) {
    if (style == 2 && !PressedOver()) {
      region = &inset_region1_;
    } else if (shape == 6) {
      region = &window_copy;
    }
  }
  if (region == nullptr || !region->has_value()) {
    return;
  }
  platform::FrameRgn(surface_, **region,
                     platform::Brush::Solid(ResolveSysColor(static_cast<uint32_t>(colour))));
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
  RefreshDrawingResource(u"Font");
  if (initial_bitmap_.IsNull()) {
    initial_bitmap_ = back_buffer_.Select(platform::Bitmap::Colour(width(), height()));
  }
}

// Brushes and pens go into the back buffer whatever `dc` is, and take `colour` as it is (callers
// resolve system colours); the text colour is resolved here.
void kxButtons_H::SelectDrawingTool(platform::DeviceContext& dc, DrawingTool kind, int32_t colour,
                                    bool also_pen, int pen_width, int pen_style) {
  const auto rgb = static_cast<platform::ColorRef>(colour) & 0xFFFFFF;
  switch (kind) {
    case DrawingTool::kBrush:
      back_buffer_.Select(platform::Brush::Solid(rgb));
      if (also_pen) {
        back_buffer_.Select(platform::Pen::Make(PenStyleOf(pen_style), pen_width, rgb));
      }
      break;
    case DrawingTool::kPen:
      back_buffer_.Select(platform::Pen::Make(PenStyleOf(pen_style), pen_width, rgb));
      break;
    case DrawingTool::kTextColor:
      dc.SetTextColor(ResolveSysColor(static_cast<uint32_t>(colour)));
      break;
  }
}

// Filled and framed in the fill colour by a solid pen one pixel wide.
void kxButtons_H::DrawRectangle(platform::DeviceContext& dc, int left, int top, int right,
                                int bottom, int32_t fill) {
  SelectDrawingTool(dc, DrawingTool::kBrush, fill, true);
  platform::Rectangle(dc, left, top, right, bottom);
}

bool kxButtons_H::OffsetForCustomClick() {
  const qint32 option = DrawnCustomClick();
  if (option == 0 || mode_ > 0) {
    return false;
  }
  QWidget* container = Container();
  const QPoint top_left =
      container != nullptr ? container->mapFromGlobal(mapToGlobal(QPoint())) : pos();
  const QPoint offset = kCustomClickOffsets[static_cast<size_t>(option)];
  if (PressedOver() && (state_flags_ & kClickShifted) == 0) {
    move(top_left + offset);
    state_flags_ |= kClickShifted;
    ManageBackBuffer(false);
    RequestRefresh();
    return true;
  }
  if ((state_flags_ & kClickShifted) != 0 && !PressedOver()) {
    move(top_left - offset);
    state_flags_ &= static_cast<uint16_t>(~kClickShifted);
  }
  return false;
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
  if (drawing_delayed_) {
    resize_pending_ = true;
    return;
  }
  MakeButtonRegion();
  LayoutCaptionAndPicture();
  // A slanted or picture shape resizes the control under the delay while the region is made; the
  // region and the layout are of that size already.
  resize_pending_ = false;
  RedrawButton();
}

void kxButtons_H::RequestRefresh() {
  // A hidden button is painted afresh when it shows: that paint is the host's.
  if (in_paint_ || !isVisible()) {
    return;
  }
  // One paint shows the last face drawn, however many were drawn while it was on its way.
  if (!refresh_pending_) {
    refresh_pending_ = true;
    update();
  }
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
