// The eight looks: each decides the colours of the face, the caption, the three edge rings, a few
// corner pixels, the outline of a shaped window and the focus box, and has the engine paint them.
#include <algorithm>
#include <functional>

#include "platform/drawing/shapes.h"
#include "service/kx_buttons/button_colors.h"
#include "service/kx_buttons/kx_buttons_h.h"

namespace dravost {

namespace {

constexpr int32_t kNoEdge = -1;
constexpr int32_t kBlackEdge = static_cast<int32_t>(kBlack);
constexpr int32_t kWhiteEdge = static_cast<int32_t>(kWhite);
constexpr int32_t kGreyEdge = static_cast<int32_t>(kGrey);

int32_t Edge(platform::ColorRef colour) {
  return static_cast<int32_t>(colour);
}

platform::ColorRef Rgb(int32_t colour) {
  return static_cast<platform::ColorRef>(colour);
}

// Each ring starts a run of four colour slots: the inner ring uses 1 to 4, the middle ring 5 to 8
// and the outer ring 9 to 12. SetRing never writes slot 0.
enum Ring { kInner = 1, kMiddle = 5, kOuter = 9 };

// A ring's left and top sides in one colour, its right and bottom sides in another.
template <typename Colours>
void SetRing(Colours& colours, Ring ring, int32_t left_top, int32_t right_bottom) {
  // The first two slots take the left and top colour and the last two the right and bottom colour.
  // For example, SetRing(ring, kOuter, white, black) writes white to slots 9 and 10 and black to
  // 11 and 12.
  colours[ring] = left_top;
  colours[ring + 1] = left_top;
  colours[ring + 2] = right_bottom;
  colours[ring + 3] = right_bottom;
}

}  // namespace

// How a look of the common frame differs from the others: its rings for the latched flag, and for
// look 5 its focus box colour and its outer pen style.
struct kxButtons_H::CommonLook {
  // The lambda gets edge_mode by reference and may rewrite it before it fills the slots;
  // DrawEdgeLines paints whatever it leaves in them.
  std::function<void(bool latched, int32_t face, int16_t& edge_mode, EdgeColors& colours)> rings;
  // When set, this replaces the focus box colour that DrawCommonLook works out; only look 5 sets
  // it.
  std::optional<int32_t> focus_box_colour;
  // Passed straight to DrawEdgeLines as the outer pen style; -1 is what the looks that do not set
  // it pass.
  int32_t outer_pen_style = -1;
  // Drawn after the caption (look 5's design-mode ellipse).
  std::function<void()> after_caption;
};

void kxButtons_H::AskForOutline(EdgeColors& colours, int16_t& draw_result) const {
  const qint32 shape = DrawnShape();
  // Picture shapes (7 and 8) always get an outline; the elliptic shape 6 gets one only while
  // hovered or pressed over. RedrawButton draws it onto the surface after the copy when
  // draw_result is above 1.
  if (shape >= 7 || (shape == 6 && (hovering_ || PressedOver()))) {
    // This overwrites the outer ring's last slot. Every caller asks only after DrawEdgeLines, so
    // the ring has already been painted in its own colour.
    colours[12] = kBlackEdge;
  } else {
    // A draw_result of 1 still copies the face, but RedrawButton then skips DrawRegionOutline.
    draw_result = 1;
  }
}

void kxButtons_H::DrawCommonLook(const CommonLook& look, EdgePoints& points, EdgeColors& colours,
                                 int16_t& edge_mode, int16_t& draw_result) {
  // A toggle (mode_ not 0) that is latched uses the checked face colour; a command button keeps
  // the face colour even when value_ is set.
  const int32_t face = Edge(mode_ != 0 && value_ ? checked_face_color_ : face_color_);
  int32_t gradient_end = Edge(ResolveSysColor(gradient_color_));
  int32_t hover_face = Edge(hover_face_color_);
  FillBackground(face, edge_mode, draw_result, gradient_end, hover_face);
  // Zero means nothing was painted. RedrawButton then returns before the copy, so the surface
  // keeps the previous face.
  if (draw_result == 0) {
    return;
  }
  // Only a disabled button with mode_ above 0 gets a grey caption; every other case passes
  // kNoEdge, which also becomes the starting focus box colour below.
  const int32_t disabled_caption = !isEnabled() && mode_ > 0 ? kGreyEdge : kNoEdge;
  DrawCaption(face, disabled_caption, value_, mode_ > 0);
  if (look.after_caption) {
    look.after_caption();
  }
  int32_t focus_box = disabled_caption;
  const qint32 shape = DrawnShape();
  // Shapes 4 and up get no edge lines here; their border is left to the region outline.
  if (shape <= 3) {
    // Holding the left button down on a toggle draws it as latched, just as value_ does.
    const bool latched = value_ || (left_button_down_ && mode_ > 0);
    look.rings(latched, face, edge_mode, colours);
    DrawEdgeLines(points, colours, look.outer_pen_style);
    if (latched) {
      focus_box = kBlackEdge;
    } else if (shape >= 1) {
      focus_box = Edge(AdjustColor(Rgb(face), -48));
    }
  }
  AskForOutline(colours, draw_result);
  DrawFocusBox(look.focus_box_colour.value_or(focus_box), value_, false, points);
}

// The classic three-dimensional button.
void kxButtons_H::DrawStyle0(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  CommonLook look;
  // The face argument is ignored; the ring set depends only on edge_mode, which latching forces to
  // 3.
  look.rings = [this](bool latched, int32_t, int16_t& mode, EdgeColors& ring) {
    const int32_t light = Edge(platform::Rgb(233, 233, 233));
    if (latched) {
      mode = 3;
    }
    // Every slot is cleared first, so rings a case leaves unset (the inner ring in cases 0, 2 and
    // 3) stay kNoEdge.
    ring.fill(kNoEdge);
    switch (mode) {
      case 0:
        SetRing(ring, kMiddle, light, kGreyEdge);
        SetRing(ring, kOuter, kWhiteEdge, kBlackEdge);
        break;
      case 1:
        SetRing(ring, kInner, light, kGreyEdge);
        SetRing(ring, kMiddle, kWhiteEdge, kBlackEdge);
        SetRing(ring, kOuter, kBlackEdge, kBlackEdge);
        break;
      case 2:
        SetRing(ring, kMiddle, kNoEdge, kGreyEdge);
        // With the focus look, the outer ring's left and top turn black as well, giving a solid
        // black outer frame.
        SetRing(ring, kOuter, (state_flags_ & kFocusLook) != 0 ? kBlackEdge : kWhiteEdge,
                kBlackEdge);
        break;
      default:
        SetRing(ring, kMiddle, kNoEdge, light);
        SetRing(ring, kOuter, kBlackEdge, kWhiteEdge);
        break;
    }
  };
  DrawCommonLook(look, points, colours, edge_mode, draw_result);
}

// Black frame with a two-pixel bevel.
void kxButtons_H::DrawStyle1(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  CommonLook look;
  look.rings = [](bool latched, int32_t, int16_t& mode, EdgeColors& ring) {
    // Mode 0 becomes 1 while modes 1 and 3 stay, so only a latched button gets mode 2 and the
    // swapped colours. For example, an incoming 3 that is not latched stays 3 and draws with white
    // on the left and top.
    mode = latched ? 2 : mode < 2 ? 1 : mode;
    const bool up = mode != 2;
    SetRing(ring, kInner, up ? kWhiteEdge : kGreyEdge, up ? kGreyEdge : kWhiteEdge);
    SetRing(ring, kMiddle, up ? kWhiteEdge : kGreyEdge, up ? kGreyEdge : kWhiteEdge);
    // No fill is needed here because all three rings are set, which covers slots 1 to 12.
    SetRing(ring, kOuter, kBlackEdge, kBlackEdge);
  };
  DrawCommonLook(look, points, colours, edge_mode, draw_result);
}

// Flat face with a one-pixel outline, raised or sunken.
void kxButtons_H::DrawStyle4(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  CommonLook look;
  look.rings = [](bool latched, int32_t, int16_t& mode, EdgeColors& ring) {
    // The mode mapping is the same as look 1's, but only the outer ring is drawn; the fill clears
    // the other two.
    mode = latched ? 2 : mode < 2 ? 1 : mode;
    ring.fill(kNoEdge);
    const bool up = mode != 2;
    SetRing(ring, kOuter, up ? kWhiteEdge : kGreyEdge, up ? kGreyEdge : kWhiteEdge);
  };
  DrawCommonLook(look, points, colours, edge_mode, draw_result);
}

// Soft two-pixel bevel.
void kxButtons_H::DrawStyle6(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  CommonLook look;
  look.rings = [this](bool latched, int32_t, int16_t& mode, EdgeColors& ring) {
    const int32_t light = Edge(AdjustColor(platform::Rgb(223, 223, 223), 8));
    // The incoming mode is ignored. A command button held down under the mouse gets the same
    // swapped colours as a latched one.
    mode = latched || PressedOver() ? 1 : 0;
    ring.fill(kNoEdge);
    const bool up = mode == 0;
    SetRing(ring, kMiddle, up ? light : kGreyEdge, up ? kGreyEdge : light);
    SetRing(ring, kOuter, up ? light : kGreyEdge, up ? kGreyEdge : light);
  };
  DrawCommonLook(look, points, colours, edge_mode, draw_result);
}

// Flat button that shows its edge only under the mouse; while the form is designed its outline
// is dotted, and elliptic shapes show a dotted ellipse.
void kxButtons_H::DrawStyle5(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  const bool design = InDesignMode();
  const qint32 shape = DrawnShape();
  const platform::ColorRef parent = parent_back_color_;
  CommonLook look;
  look.focus_box_colour = kBlackEdge;
  // Shapes 1 to 3 take a focus box from the parent's background, unless the button is a latched
  // toggle; the rectangle and elliptic shapes keep black.
  if (shape >= 1 && shape <= 3 && !(mode_ != 0 && value_)) {
    look.focus_box_colour = Edge(AdjustColor(parent, -32));
  }
  // Style 2 maps to the dotted pen in PenStyleOf and 0 to the solid pen.
  look.outer_pen_style = design ? 2 : 0;
  if (design && shape >= 4 && shape <= 6) {
    look.after_caption = [this, parent] {
      // The clip is saved and removed so the dotted arc is not cut by the face's clip. ClipTo then
      // restores it, or removes it again if there was none.
      const std::optional<platform::Region> clip = back_buffer_.ClipRegion();
      back_buffer_.RemoveClipRegion();
      SelectDrawingTool(back_buffer_, DrawingTool::kPen, Edge(AdjustColor(parent, -32)), false, 1,
                        2);
      platform::Arc(back_buffer_, {0, 0, width() - 1, height() - 1}, QPoint(0, 0));
      ClipTo(clip);
    };
  }
  look.rings = [this, design, parent](bool latched, int32_t, int16_t& mode, EdgeColors& ring) {
    ring.fill(kNoEdge);
    // The edge shows only under the mouse or when value_ is set. Holding the button down without
    // either shows no edge, even though DrawCommonLook counts it as latched.
    if ((state_flags_ & kMouseOver) != 0 || value_) {
      mode = latched ? 2 : mode < 2 ? 1 : mode;
      const bool up = mode != 2;
      SetRing(ring, kOuter, up ? kWhiteEdge : kGreyEdge, up ? kGreyEdge : kWhiteEdge);
    } else if (design) {
      const platform::ColorRef dark = AdjustColor(parent, -64);
      // If darkening the parent's colour reaches black, the dotted design outline falls back to
      // white.
      const int32_t outline = dark == kBlack ? kWhiteEdge : Edge(dark);
      SetRing(ring, kOuter, outline, outline);
    }
  };
  DrawCommonLook(look, points, colours, edge_mode, draw_result);
}

// Flat etched button.
void kxButtons_H::DrawStyle3(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  const bool pressed_over = PressedOver();
  int32_t face = Edge(face_color_);
  // A latched toggle takes the checked colour and a command button pressed over takes the pressed
  // colour; anything else keeps the face colour.
  if (mode_ != 0 && value_) {
    face = Edge(checked_face_color_);
  } else if (mode_ == 0 && pressed_over) {
    face = Edge(pressed_face_color_);
  }
  int32_t gradient_end = Edge(ResolveSysColor(gradient_color_));
  int32_t hover_face = Edge(hover_face_color_);
  FillBackground(face, edge_mode, draw_result, gradient_end, hover_face);
  if (draw_result == 0) {
    return;
  }
  DrawCaption(face, isEnabled() ? kGreyEdge : Edge(AdjustColor(kGrey, -16)), false, true);
  if (DrawnShape() <= 3) {
    const int32_t dark = Edge(AdjustColor(kGrey, -26));
    // A disabled command button paints its inner and middle rings in the face colour, leaving only
    // the dark outer ring visible.
    if (mode_ == 0 && !isEnabled()) {
      SetRing(colours, kInner, face, face);
      SetRing(colours, kMiddle, face, face);
      SetRing(colours, kOuter, dark, dark);
    } else {
      SetRing(colours, kInner, kNoEdge, kNoEdge);
      // A toggle gets mode 2 while latched or held and 3 otherwise. Any mode below 2 then becomes
      // 1; for example, a command button arriving with 0 ends at 1 and gets white on the middle
      // ring's left and top.
      if (mode_ > 0) {
        edge_mode = value_ || left_button_down_ ? 2 : 3;
      }
      if (edge_mode < 2) {
        edge_mode = 1;
      }
      SetRing(colours, kMiddle, edge_mode == 2 ? face : kWhiteEdge, dark);
      SetRing(colours, kOuter, dark, kWhiteEdge);
    }
    DrawEdgeLines(points, colours, -1);
  }
  AskForOutline(colours, draw_result);
  // This look always passes a fixed focus box colour, with true for both flags whatever value_ is.
  DrawFocusBox(Edge(platform::Rgb(153, 153, 204)), true, true, points);
}

// Light face in a black frame with rounded corners; pressed and latched buttons turn dark with a
// light caption.
void kxButtons_H::DrawStyle7(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  const bool pressed_over = PressedOver();
  const bool command = mode_ == 0;
  const qint32 shape = DrawnShape();
  int32_t face = Edge(face_color_);
  if (command && pressed_over) {
    face = Edge(pressed_face_color_);
  } else if (!command && value_) {
    face = Edge(checked_face_color_);
  }
  int32_t focus_box = kBlackEdge;
  if (command && shape >= 1 && shape <= 3) {
    focus_box = Edge(AdjustColor(Rgb(face), -64));
  } else if (!command && value_) {
    focus_box = Edge(AdjustColor(kGrey, -32));
  }
  int32_t gradient_end = face;
  // With a gradient on an unlatched button, the gradient runs towards the gradient colour
  // lightened by 31. A pressed command button then keeps the normal face colour rather than the
  // pressed one.
  if (DrawnGradientMode() != 0 && !value_) {
    gradient_end = Edge(AdjustColor(ResolveSysColor(gradient_color_), 31));
    if (pressed_over) {
      face = Edge(face_color_);
    }
  }
  int32_t caption = kNoEdge;
  // A pressed command button or a latched button takes the face colour for its caption. A disabled
  // latched button takes the face darkened by 32, a disabled unlatched toggle grey, and an enabled
  // button the fore colour. A disabled unlatched command button is left at kNoEdge.
  if ((command && pressed_over) || value_) {
    caption = Edge(!isEnabled() && value_ ? AdjustColor(Rgb(face), -32, true) : face_color_);
  } else if (!isEnabled() && !command) {
    caption = kGreyEdge;
  } else if (isEnabled()) {
    caption = Edge(ResolveSysColor(fore_color_));
  }
  int32_t hover_face = Edge(hover_face_color_);
  FillBackground(face, edge_mode, draw_result, gradient_end, hover_face);
  if (draw_result == 0) {
    return;
  }
  const uint32_t hover_fore = hover_fore_color_;
  // hover_fore_color_ is replaced with the caption colour for this one DrawCaption call whenever
  // it would not differ from the fore colour or the button is latched. It is restored right after,
  // so the stored setting is unchanged.
  if (hover_fore_color_ == fore_color_ || value_) {
    hover_fore_color_ = static_cast<uint32_t>(caption);
  }
  DrawCaption(face, caption, value_, !command);
  hover_fore_color_ = hover_fore;
  if (shape <= 3) {
    // Latched forces mode 2; holding the button down on an unlatched toggle forces mode 0,
    // whatever FillBackground left.
    if (value_) {
      edge_mode = 2;
    } else if (left_button_down_ && !command) {
      edge_mode = 0;
    }
    if (edge_mode == 2) {
      const int32_t x = DrawnGradientMode() != 0 ? Edge(face_color_) : kGreyEdge;
      // face is reassigned so that the corner pixels below use the same base as the sunken rings.
      face = x;
      SetRing(colours, kInner, Edge(AdjustColor(Rgb(x), -32)), x);
      SetRing(colours, kMiddle, Edge(AdjustColor(Rgb(x), -64)), Edge(AdjustColor(Rgb(x), -16)));
    } else {
      SetRing(colours, kInner, kWhiteEdge, face);
      SetRing(colours, kMiddle, Edge(AdjustColor(Rgb(face), 31, true)),
              Edge(AdjustColor(Rgb(face), -64, true)));
    }
    SetRing(colours, kOuter, kBlackEdge, kBlackEdge);
    DrawEdgeLines(points, colours, -1);
    // Rounded corners.
    const int w = width();
    const int h = height();
    const auto pixel = [this](int x, int y, int32_t colour) {
      // Slots may hold system colour references, so each corner colour is resolved before
      // SetPixel.
      back_buffer_.SetPixel(x, y, ResolveSysColor(static_cast<uint32_t>(colour)));
    };
    // Corners are drawn only on straight sides. SlantedOutline sets edge_left_x_ to the slant
    // width for shapes 1 and 3, and edge_right_x_ to the straight part's end for shapes 2 and 3;
    // so shape 1 gets only the right-hand corners.
    if (edge_left_x_ == 0) {
      pixel(3, 3, colours[kInner]);
      pixel(1, h - 3, face);
      pixel(2, 2, colours[kMiddle]);
      pixel(1, h - 2, kBlackEdge);
      pixel(1, 1, kBlackEdge);
    }
    if (edge_right_x_ == w) {
      pixel(w - 4, h - 4, face);
      pixel(w - 3, 1, face);
      pixel(w - 3, h - 3, colours[kMiddle + 2]);
      pixel(w - 2, h - 2, kBlackEdge);
      pixel(w - 2, 1, kBlackEdge);
    }
  }
  AskForOutline(colours, draw_result);
  DrawFocusBox(focus_box, value_, true, points);
}

// Rounded blue frame with shaded rings: blue for the focused button, orange under the mouse.
void kxButtons_H::DrawStyle2(EdgePoints& points, EdgeColors& colours, int16_t& edge_mode,
                             int16_t& draw_result) {
  const bool command = mode_ == 0;
  const bool enabled = isEnabled();
  const platform::ColorRef base = !command && value_ ? checked_face_color_ : face_color_;
  platform::ColorRef face = base;
  if (command) {
    // The pressed colour is used only without a gradient. A disabled command button gets its base
    // darkened by 24.
    if (PressedOver() && DrawnGradientMode() == 0) {
      face = pressed_face_color_;
    } else if (!enabled) {
      face = AdjustColor(base, -24, true);
    }
  }
  const int32_t caption = enabled ? 0 : Edge(AdjustColor(face, -104, true));
  int32_t gradient_end = Edge(face);
  // Picture shapes, and buttons without a gradient, keep the face as the gradient end, which gives
  // a flat fill.
  if (DrawnShape() < 7 && DrawnGradientMode() != 0) {
    gradient_end = Edge(AdjustColor(ResolveSysColor(gradient_color_), 48, true));
  }
  int32_t hover_face = Edge(hover_face_color_);
  FillBackground(Edge(face), edge_mode, draw_result, gradient_end, hover_face);
  if (draw_result == 0) {
    return;
  }
  DrawCaption(Edge(face), caption, value_, true);
  // Elliptic and picture shapes draw no rings or corners; only the outline colour is chosen.
  // DrawRegionOutline keeps that colour for this look instead of swapping in the hover face
  // colour.
  if (DrawnShape() >= 4) {
    if (hovering_) {
      colours[12] = Edge(platform::Rgb(231, 150, 0));
    } else if ((state_flags_ & kFocusLook) != 0) {
      colours[12] = Edge(platform::Rgb(107, 130, 239));
    } else {
      draw_result = 1;
    }
    return;
  }
  platform::ColorRef frame = platform::Rgb(0, 60, 115);
  if (enabled) {
    const bool latched = value_ || (left_button_down_ && !command);
    if (latched) {
      // A latched button uses the blue set when focused and the darker shaded set otherwise.
      // Hovering without pressing then overrides either with the orange set 3, and mode 1 without
      // show_focus_rect_ drops back to 0.
      edge_mode = (state_flags_ & kFocusLook) != 0 ? 1 : 2;
    }
    if ((state_flags_ & kMouseOver) != 0 && (state_flags_ & kMousePressed) == 0) {
      edge_mode = 3;
    } else if (edge_mode == 1 && !show_focus_rect_) {
      edge_mode = 0;
    }
    const auto shade = [base](int16_t delta) { return Edge(AdjustColor(base, delta, true)); };
    using Column = std::array<int32_t, 8>;
    // Only the column of the edge mode is worked out.
    Column column{};
    // Out-of-range modes are clamped, so a stray edge_mode of 5 draws the orange set.
    switch (std::clamp<int16_t>(edge_mode, 0, 3)) {
      case 0:
        column = {shade(-10), shade(10), shade(-24), shade(-32),
                  shade(-5),  shade(16), shade(-36), shade(-48)};
        break;
      case 1:
        column = {Edge(platform::Rgb(181, 209, 240)), Edge(platform::Rgb(189, 215, 247)),
                  Edge(platform::Rgb(181, 209, 240)), Edge(platform::Rgb(140, 174, 231)),
                  Edge(platform::Rgb(140, 174, 231)), Edge(platform::Rgb(191, 223, 255)),
                  Edge(platform::Rgb(140, 174, 231)), Edge(platform::Rgb(107, 130, 239))};
        break;
      case 2:
        column = {shade(-22), shade(-24), Edge(base), shade(10),
                  shade(-32), shade(-32), shade(5),   shade(16)};
        break;
      default:
        column = {Edge(platform::Rgb(255, 203, 107)), Edge(platform::Rgb(255, 219, 140)),
                  Edge(platform::Rgb(255, 203, 107)), Edge(platform::Rgb(255, 178, 49)),
                  Edge(platform::Rgb(255, 178, 49)),  Edge(platform::Rgb(255, 233, 166)),
                  Edge(platform::Rgb(255, 178, 49)),  Edge(platform::Rgb(231, 150, 0))};
        break;
    }
    // The eight colours fill slots 1 to 8, the inner ring's four and then the middle ring's four,
    // in SetRing's order.
    std::copy(column.begin(), column.end(), colours.begin() + 1);
  } else {
    // A disabled button draws only the outer frame, darkened by 84 from the base.
    std::fill(colours.begin() + 1, colours.begin() + 9, kNoEdge);
    frame = AdjustColor(base, -84, true);
  }
  SetRing(colours, kOuter, Edge(frame), Edge(frame));
  DrawEdgeLines(points, colours, -1);
  const int w = width();
  const int h = height();
  // The frame colour is painted one pixel inside each corner on the straight sides, using the same
  // edge test as look 7.
  if (edge_left_x_ == 0) {
    back_buffer_.SetPixel(1, h - 2, frame);
    back_buffer_.SetPixel(1, 1, frame);
  }
  if (edge_right_x_ == w) {
    back_buffer_.SetPixel(w - 2, h - 2, frame);
    back_buffer_.SetPixel(w - 2, 1, frame);
  }
}

}  // namespace dravost
