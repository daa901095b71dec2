#include "platform/drawing/draw_edge.h"

#include <algorithm>
#include <array>

#include "platform/drawing/system_colors.h"

namespace platform {

namespace {

// Colour tables indexed by the edge kind's four bits: the column is the outer ring (none, raised,
// sunken, both), the row the inner ring. -1 draws nothing. A lone inner ring shows in the outer
// table, because it is drawn on the border.
using EdgeTable = std::array<int, 16>;

constexpr EdgeTable kLeftTopOuterNormal = {
    -1,
    kColor3DLight,
    kColorBtnShadow,
    -1,  //
    kColorBtnHighlight,
    kColor3DLight,
    kColorBtnShadow,
    -1,  //
    kColor3DDkShadow,
    kColor3DLight,
    kColorBtnShadow,
    -1,  //
    -1,
    kColor3DLight,
    kColorBtnShadow,
    -1,
};
constexpr EdgeTable kLeftTopInnerNormal = {
    -1,
    -1,
    -1,
    -1,  //
    -1,
    kColorBtnHighlight,
    kColorBtnHighlight,
    -1,  //
    -1,
    kColor3DDkShadow,
    kColor3DDkShadow,
    -1,  //
    -1,
    -1,
    -1,
    -1,
};
constexpr EdgeTable kRightBottomOuter = {
    -1,
    kColor3DDkShadow,
    kColorBtnHighlight,
    -1,  //
    kColorBtnShadow,
    kColor3DDkShadow,
    kColorBtnHighlight,
    -1,  //
    kColor3DLight,
    kColor3DDkShadow,
    kColorBtnHighlight,
    -1,  //
    -1,
    kColor3DDkShadow,
    kColorBtnHighlight,
    -1,
};
constexpr EdgeTable kRightBottomInner = {
    -1,
    -1,
    -1,
    -1,  //
    -1,
    kColorBtnShadow,
    kColorBtnShadow,
    -1,  //
    -1,
    kColor3DLight,
    kColor3DLight,
    -1,  //
    -1,
    -1,
    -1,
    -1,
};
constexpr EdgeTable kLeftTopOuterSoft = {
    -1,
    kColorBtnHighlight,
    kColor3DDkShadow,
    -1,  //
    kColor3DLight,
    kColorBtnHighlight,
    kColor3DDkShadow,
    -1,  //
    kColorBtnShadow,
    kColorBtnHighlight,
    kColor3DDkShadow,
    -1,  //
    -1,
    kColorBtnHighlight,
    kColor3DDkShadow,
    -1,
};
constexpr EdgeTable kLeftTopInnerSoft = {
    -1,
    -1,
    -1,
    -1,  //
    -1,
    kColor3DLight,
    kColor3DLight,
    -1,  //
    -1,
    kColorBtnShadow,
    kColorBtnShadow,
    -1,  //
    -1,
    -1,
    -1,
    -1,
};

// A horizontal line from x0 to x1 at y, or a vertical one from y0 to y1 at x, each without its end
// point; colour -1 draws nothing.
void HorizontalLine(QImage& image, int color, int x0, int x1, int y) {
  if (color < 0 || y < 0 || y >= image.height()) {
    return;
  }
  for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) {
    image.setPixel(x, y, GetSysColor(color));
  }
}

void VerticalLine(QImage& image, int color, int x, int y0, int y1) {
  if (color < 0 || x < 0 || x >= image.width()) {
    return;
  }
  for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y) {
    image.setPixel(x, y, GetSysColor(color));
  }
}

}  // namespace

void DrawEdge(QImage& image, const QRect& rect, unsigned edge, unsigned flags) {
  const unsigned kind = edge & 0xF;
  const bool soft = (flags & kBfSoft) != 0;
  const int lt_outer = (soft ? kLeftTopOuterSoft : kLeftTopOuterNormal)[kind];
  const int lt_inner = (soft ? kLeftTopInnerSoft : kLeftTopInnerNormal)[kind];
  const int rb_outer = kRightBottomOuter[kind];
  const int rb_inner = kRightBottomInner[kind];

  const int left = rect.left();
  const int top = rect.top();
  const int right = rect.left() + rect.width();
  const int bottom = rect.top() + rect.height();

  if (flags & kBfTop) {
    HorizontalLine(image, lt_outer, left, right, top);
  }
  if (flags & kBfLeft) {
    VerticalLine(image, lt_outer, left, top, bottom);
  }
  if (flags & kBfBottom) {
    HorizontalLine(image, rb_outer, left, right, bottom - 1);
  }
  if (flags & kBfRight) {
    VerticalLine(image, rb_outer, right - 1, top, bottom);
  }

  // Where two sides meet, the inner ring stops short of the outer ring's corner.
  const int lt_plus = (flags & (kBfTop | kBfLeft)) == (kBfTop | kBfLeft) ? 1 : 0;
  const int rt_plus = (flags & (kBfTop | kBfRight)) == (kBfTop | kBfRight) ? 1 : 0;
  const int lb_plus = (flags & (kBfBottom | kBfLeft)) == (kBfBottom | kBfLeft) ? 1 : 0;
  const int rb_plus = (flags & (kBfBottom | kBfRight)) == (kBfBottom | kBfRight) ? 1 : 0;
  if (flags & kBfTop) {
    HorizontalLine(image, lt_inner, left + lt_plus, right - rt_plus, top + 1);
  }
  if (flags & kBfLeft) {
    VerticalLine(image, lt_inner, left + 1, top + lt_plus, bottom - lb_plus);
  }
  if (flags & kBfBottom) {
    HorizontalLine(image, rb_inner, left + lb_plus, right - rb_plus, bottom - 2);
  }
  if (flags & kBfRight) {
    VerticalLine(image, rb_inner, right - 2, top + rt_plus, bottom - rb_plus);
  }
}

}  // namespace platform
