#pragma once

#include <QImage>
#include <QRect>

namespace platform {

// Edge kinds: an outer and an inner ring, each raised or sunken.
enum EdgeKind : unsigned {
  kBdrRaisedOuter = 0x0001,
  kBdrSunkenOuter = 0x0002,
  kBdrRaisedInner = 0x0004,
  kBdrSunkenInner = 0x0008,
  kEdgeRaised = kBdrRaisedOuter | kBdrRaisedInner,
  kEdgeSunken = kBdrSunkenOuter | kBdrSunkenInner,
};

// Which sides to draw, and the soft look (the outer and inner light colours of the top and left
// sides trade places).
enum EdgeFlags : unsigned {
  kBfLeft = 0x0001,
  kBfTop = 0x0002,
  kBfRight = 0x0004,
  kBfBottom = 0x0008,
  kBfRect = kBfLeft | kBfTop | kBfRight | kBfBottom,
  kBfSoft = 0x1000,
};

// Draws a three-dimensional edge just inside `rect` (right and bottom exclusive) onto `image` in
// system colours. Each ring is one pixel wide, the outer one on the rectangle's border and the
// inner one a pixel further in. Lines are drawn as the platform draws them: a line excludes its end
// point, the top and left sides come first and the bottom and right sides overwrite the corners
// they share. Only an edge kind in which the outer ring, the inner ring or both are each raised or
// sunken draws anything; with just one ring given, it is drawn on the border. Pixels outside the
// image are left out.
void DrawEdge(QImage& image, const QRect& rect, unsigned edge, unsigned flags);

}  // namespace platform
