#include "platform/drawing/internal/text_painting.h"

#include <QColor>
#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/drawing/internal/pixel_rows.h"

namespace platform::drawing_internal {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// The colours a capture is checked in: each channel away from 0 and 255 and from the others, and
// pixels of many colours under the text, so that any arithmetic other than Qt's own (rounded
// otherwise, gamma-corrected) shows.
constexpr QRgb kCheckInk = 0xFF2E9DC8;
constexpr QRgb kCheckBox = 0xFF6BC41F;

void PaintCheckPaper(QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* const row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      const uint32_t mixed =
          static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
      row[x] = 0xFF000000 | mixed >> 8;
    }
  }
}

// A pixel's four channels, each in 16 bits.
constexpr uint64_t kChannelMask = 0x00FF00FF00FF00FF;

constexpr uint64_t Spread(QRgb pixel) {
  return (pixel | static_cast<uint64_t>(pixel) << 24) & kChannelMask;
}

constexpr QRgb Pack(uint64_t channels) {
  return static_cast<QRgb>(channels | channels >> 24);
}

// Each channel times `alpha` / 255, rounded as Qt's raster engine rounds it.
constexpr uint64_t Scale(uint64_t channels, unsigned alpha) {
  const uint64_t product = channels * alpha;
  return ((product + ((product >> 8) & kChannelMask) + 0x0080008000800080) >> 8) & kChannelMask;
}

// Qt's blend of an opaque pen colour into an opaque pixel by a glyph's coverage: the two parts are
// rounded apart and added.
constexpr QRgb Blend(QRgb pixel, uint64_t ink, unsigned coverage) {
  return Pack(Scale(ink, coverage) + Scale(Spread(pixel), 255 - coverage));
}

#if defined(__SSE2__)
// Scale for 16-bit lanes, a channel in each.
inline __m128i ScaleLanes(__m128i channels, __m128i alpha) {
  const __m128i product = _mm_mullo_epi16(channels, alpha);
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), _mm_set1_epi16(0x80)), 8);
}

// Blend for four pixels at once, two in each half of a register's lanes.
inline void BlendFour(QRgb* pixels, __m128i ink, const uchar* coverage) {
  uint32_t four = 0;
  std::memcpy(&four, coverage, sizeof(four));
  // Each pixel's coverage in the four bytes of its channels.
  __m128i alpha = _mm_cvtsi32_si128(static_cast<int>(four));
  alpha = _mm_unpacklo_epi8(alpha, alpha);
  alpha = _mm_unpacklo_epi16(alpha, alpha);
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alpha_low = _mm_unpacklo_epi8(alpha, zero);
  const __m128i alpha_high = _mm_unpackhi_epi8(alpha, zero);
  const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  const __m128i low =
      _mm_add_epi16(ScaleLanes(ink, alpha_low),
                    ScaleLanes(_mm_unpacklo_epi8(under, zero), _mm_sub_epi16(full, alpha_low)));
  const __m128i high =
      _mm_add_epi16(ScaleLanes(ink, alpha_high),
                    ScaleLanes(_mm_unpackhi_epi8(under, zero), _mm_sub_epi16(full, alpha_high)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
}
#endif

void FillRect(QImage& image, const QRect& rect, QRgb value) {
  FillRows(image.bits() + rect.top() * image.bytesPerLine() + rect.left() * qsizetype{sizeof(QRgb)},
           image.bytesPerLine(), rect.width(), rect.height(), value);
}

void CopyRows(QImage& image, const QPoint& at, const QImage& rows) {
  const auto row_bytes = static_cast<size_t>(rows.width()) * sizeof(QRgb);
  for (int y = 0; y < rows.height(); ++y) {
    std::memcpy(image.scanLine(at.y() + y) + at.x() * qsizetype{sizeof(QRgb)},
                rows.constScanLine(y), row_bytes);
  }
}

// What the painting steps over an area leave on each of its pixels: the coverages that the
// glyphs and the underline blended into it, in order since the last fill.
class CoverageGrid {
 public:
  explicit CoverageGrid(const QRect& area) : area_(area), depth_(PixelCount()) {}

  // Takes what one glyph painted in black on the white area of `image`, and whitens the area
  // again. False when that is not a grey coverage.
  bool TakeGlyph(QImage& image) {
    bool grey = true;
    for (int y = 0; y < area_.height(); ++y) {
      auto* const row = reinterpret_cast<QRgb*>(image.scanLine(area_.top() + y)) + area_.left();
      for (int x = 0; x < area_.width(); ++x) {
        const QRgb pixel = row[x];
        if (pixel == kWhite) {
          continue;
        }
        row[x] = kWhite;
        const int blue = qBlue(pixel);
        if (qRed(pixel) != blue || qGreen(pixel) != blue) {
          grey = false;
          continue;
        }
        Push(static_cast<size_t>(y) * area_.width() + x, static_cast<uchar>(255 - blue));
      }
    }
    return grey;
  }

  // A fill of `rect` (in the image) in the background colour: what was blended there is gone.
  void Clear(const QRect& rect) {
    ForEachPixel(rect, [this](size_t i) { depth_[i] = 0; });
  }

  // A fill of `rect` in the ink: as one blend of full coverage.
  void Cover(const QRect& rect) {
    ForEachPixel(rect, [this](size_t i) {
      depth_[i] = 0;
      Push(i, 255);
    });
  }

  // Calls `span` with runs of pixels of `open` that together hold every pixel the `layer`th blend
  // reaches, left to right in each row: the run's first column, its row, and its coverages. A
  // blend of no coverage leaves a pixel as it is, so a run takes in gaps of a few pixels and is
  // widened to whole groups of four where its rectangle has room, for Paint to blend four at once.
  template <typename Span>
  void ForEachSpan(size_t layer, const QRegion& open, Span span) const {
    constexpr int kLongestGap = 3;
    std::vector<uchar> run;
    for (const QRect& rect : open) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const size_t row = static_cast<size_t>(y - area_.top()) * area_.width() - area_.left();
        const auto reached = [&](int x) { return depth_[row + x] > layer; };
        for (int x = rect.left(); x <= rect.right(); ++x) {
          if (!reached(x)) {
            continue;
          }
          int first = x;
          int last = x;
          for (int next = x + 1; next <= rect.right() && next - last <= kLongestGap + 1; ++next) {
            if (reached(next)) {
              last = next;
            }
          }
          int end = last + 1;
          while ((end - first) % 4 != 0 && end <= rect.right()) {
            ++end;
          }
          while ((end - first) % 4 != 0 && first > rect.left()) {
            --first;
          }
          for (int i = first; i < end; ++i) {
            run.push_back(reached(i) ? layers_[layer][row + i] : 0);
          }
          span(first, y, run);
          run.clear();
          x = end - 1;
        }
      }
    }
  }

  size_t Layers() const { return layers_.size(); }

 private:
  size_t PixelCount() const { return static_cast<size_t>(area_.width()) * area_.height(); }

  void Push(size_t pixel, uchar alpha) {
    if (depth_[pixel] == layers_.size()) {
      layers_.emplace_back(PixelCount());
    }
    layers_[depth_[pixel]++][pixel] = alpha;
  }

  template <typename Visit>
  void ForEachPixel(const QRect& rect, Visit visit) {
    const QRect inside = rect.intersected(area_);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        visit(static_cast<size_t>(y - area_.top()) * area_.width() + (x - area_.left()));
      }
    }
  }

  QRect area_;
  // How many blends reached each pixel, and the coverage of each: the first blends of all pixels
  // in the first layer, the second in the next, and so on.
  std::vector<uint32_t> depth_;
  std::vector<std::vector<uchar>> layers_;
};

}  // namespace

void PaintLines(QPainter& painter, const std::vector<PlacedLine>& lines, QRgb ink,
                std::optional<QRgb> background) {
  const QColor pen = QColor::fromRgb(ink);
  painter.setPen(pen);
  for (const PlacedLine& line : lines) {
    if (background && !line.box.isEmpty()) {
      painter.fillRect(line.box, QColor::fromRgb(*background));
    }
    for (const QGlyphRun& run : line.glyphs) {
      painter.drawGlyphRun(line.origin, run);
    }
    if (line.underlined) {
      painter.fillRect(line.underline, pen);
    }
  }
}

std::optional<TextCoverage> TextCoverage::Capture(QImage& image, const QRegion& open,
                                                  const std::vector<PlacedLine>& lines,
                                                  bool opaque) {
  const QRect area = open.boundingRect();
  int64_t glyphs = 0;
  for (const PlacedLine& line : lines) {
    // An underline of no or negative width is left to Qt, which may turn it round.
    if (line.underlined && !line.underline.isValid()) {
      return std::nullopt;
    }
    for (const QGlyphRun& run : line.glyphs) {
      if (run.overline() || run.underline() || run.strikeOut()) {
        return std::nullopt;
      }
      glyphs += run.glyphIndexes().size();
    }
  }
  if (area.isEmpty() || glyphs * area.width() * area.height() > kLargestCapture) {
    return std::nullopt;
  }

  const QImage before = image.copy(area);
  CoverageGrid grid(area);
  TextCoverage coverage;
  bool describable = true;
  {
    FillRect(image, area, kWhite);
    QPainter painter(&image);
    painter.setClipRect(area);
    painter.setPen(QColor(Qt::black));
    // Each step as PaintLines takes it: a line's box hides what earlier lines painted there.
    for (const PlacedLine& line : lines) {
      if (opaque && !line.box.isEmpty()) {
        grid.Clear(line.box);
        for (const QRect& part : open.intersected(line.box)) {
          coverage.boxes_.push_back(part);
        }
      }
      for (const QGlyphRun& run : line.glyphs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QGlyphRun glyph = run;
        for (qsizetype i = 0; describable && i < indexes.size(); ++i) {
          glyph.setRawData(indexes.constData() + i, positions.constData() + i, 1);
          painter.drawGlyphRun(line.origin, glyph);
          describable = grid.TakeGlyph(image);
        }
      }
      if (line.underlined) {
        grid.Cover(line.underline);
      }
    }
  }
  if (describable) {
    for (size_t layer = 0; layer < grid.Layers(); ++layer) {
      grid.ForEachSpan(layer, open, [&coverage](int x, int y, const std::vector<uchar>& alpha) {
        coverage.spans_.push_back({x, y, static_cast<int>(alpha.size()), coverage.alpha_.size()});
        coverage.alpha_.insert(coverage.alpha_.end(), alpha.begin(), alpha.end());
      });
    }
    // Qt paints the lines once more in the check colours, and the blend must give its pixels.
    PaintCheckPaper(image, area);
    {
      QPainter painter(&image);
      painter.setClipRegion(open);
      PaintLines(painter, lines, kCheckInk, opaque ? std::optional<QRgb>(kCheckBox) : std::nullopt);
    }
    const QImage painted = image.copy(area);
    PaintCheckPaper(image, area);
    coverage.Paint(image, kCheckInk, kCheckBox);
    describable = image.copy(area) == painted;
  }
  CopyRows(image, area.topLeft(), before);
  if (!describable) {
    return std::nullopt;
  }
  return coverage;
}

void TextCoverage::Paint(QImage& image, QRgb ink, QRgb background) const {
  for (const QRect& box : boxes_) {
    FillRect(image, box, background);
  }
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const uint64_t ink_channels = Spread(ink);
#if defined(__SSE2__)
  const __m128i ink_lanes =
      _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(ink)), _mm_setzero_si128());
#endif
  for (const Span& span : spans_) {
    auto* const row = reinterpret_cast<QRgb*>(bits + span.y * stride) + span.x;
    const uchar* const alpha = &alpha_[span.first];
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= span.length; i += 4) {
      BlendFour(row + i, ink_lanes, alpha + i);
    }
#endif
    for (; i < span.length; ++i) {
      row[i] = Blend(row[i], ink_channels, alpha[i]);
    }
  }
}

}  // namespace platform::drawing_internal
