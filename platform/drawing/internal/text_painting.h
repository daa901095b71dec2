// How the lines of a text are painted: by Qt, or again, in any colours on any pixels, from what
// Qt's painting of them once left. Qt blends each glyph's coverage into the pixels under it, one
// glyph after another, so a painting is described by the coverages that reach each pixel, in
// order; blending those in Qt's own arithmetic gives Qt's pixels without setting up a painter or
// looking up a glyph. Internal to the drawing layer.
#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::drawing_internal {

// One line of a text where it is painted.
struct PlacedLine {
  // The line's box (its width by the line height) cut to the bitmap; opaque background mode fills
  // it first.
  QRect box;
  // The start of the line's baseline, and its glyphs placed from there; none when they cannot
  // reach the bitmap.
  QPointF origin;
  QList<QGlyphRun> glyphs;
  // The underline under a prefixed character, in the text colour.
  bool underlined = false;
  QRect underline;
};

// Paints the lines, in order, with `painter`'s clipping.
void PaintLines(QPainter& painter, const std::vector<PlacedLine>& lines, QRgb ink,
                std::optional<QRgb> background);

// The coverage of the ink of one painting of lines over the pixels of `open`, and the boxes that
// opaque mode fills there.
class TextCoverage {
 public:
  // The most glyphs times pixels of the area that a capture looks through.
  static constexpr int64_t kLargestCapture = int64_t{1} << 18;

  // Captures the painting of `lines` clipped to `open` (in opaque mode when `opaque`) by painting
  // each glyph alone in `image` and reading what it left; `image` holds again what it held. None
  // when the painting cannot be described so: a glyph that is not a grey coverage (sub-pixel or
  // colour glyphs), lines drawn with Qt's own decorations, too many glyphs on too large an area,
  // or a blend that does not give what Qt paints in test colours.
  static std::optional<TextCoverage> Capture(QImage& image, const QRegion& open,
                                             const std::vector<PlacedLine>& lines, bool opaque);

  // Paints what Qt's painting in `ink` (on `background` in opaque mode) leaves on `image`.
  void Paint(QImage& image, QRgb ink, QRgb background) const;

 private:
  // A run of covered pixels in one row, and where in `alpha_` their coverage starts. Spans are
  // blended in order: a pixel that several glyphs reach is in as many spans.
  struct Span {
    int x = 0;
    int y = 0;
    int length = 0;
    size_t first = 0;
  };

  std::vector<QRect> boxes_;
  std::vector<Span> spans_;
  std::vector<uchar> alpha_;
};

}  // namespace platform::drawing_internal
