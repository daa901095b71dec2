// What a font keeps of the texts the layer laid out and drew in it: the lines of the last few
// texts with their widths and shaped glyphs, so that measuring or drawing the same caption again
// shapes nothing, and the pixels of the last few drawings with those they were drawn on, so that
// the same drawing on the same pixels is put back instead of drawn again (a caption drawn on each
// of a few faces in turn keeps a drawing for each), and the coverage of the ink of the last few
// placements of a text, so that the text is drawn there again in any colours on any pixels by
// blending it (text_painting.h). Shared by the copies of one font and guarded
// for them. Internal to the drawing layer.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/drawing/internal/text_painting.h"
#include "platform/drawing/recently_used_list.h"

namespace platform::drawing_internal {

struct TextLine {
  QString shown;
  // The position in `shown` of the underlined character; -1 for none.
  qsizetype underline = -1;
  // Where the underline starts from the line's start, and its width.
  int64_t underline_left = 0;
  int64_t underline_width = 0;
  int64_t width = 0;
  // The glyphs with their positions from the line's start on its baseline; empty until shaped.
  QList<QGlyphRun> glyphs;
  bool shaped = false;
};

// The lines of one text as the layout rules (text.h) break it.
struct LaidOutText {
  std::vector<TextLine> lines;
};

// The font's measures that the layout rules use.
struct FontMeasures {
  int64_t height = 0;
  int ascent = 0;
  int underline_position = 0;
  int line_width = 0;
};

// What tells two layouts of a text in one font apart.
struct TextKey {
  QString text;
  int64_t width = 0;
  unsigned format = 0;
  bool antialiased = true;

  friend bool operator==(const TextKey&, const TextKey&) = default;
};

// Everything that where a drawing of a text paints depends on.
struct PlacementKey {
  TextKey text;
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  unsigned format = 0;
  bool opaque = false;
  // The pixels the drawing may paint, and the size of the bitmap it paints on.
  QRegion open;
  QSize bounds;

  friend bool operator==(const PlacementKey&, const PlacementKey&) = default;
};

// Everything that the pixels of one drawing of a text depend on, besides the pixels under it.
struct DrawingKey {
  PlacementKey placement;
  QRgb ink = 0;
  QRgb background = 0;

  friend bool operator==(const DrawingKey&, const DrawingKey&) = default;
};

// The coverage of a drawing's ink kept for its placement, and the height of its text. Without a
// coverage, drawings so placed cannot be blended from one.
struct KeptCoverage {
  std::shared_ptr<const TextCoverage> coverage;
  int height = 0;
};

class TextLayouts {
 public:
  // The largest area, in pixels, whose drawings are kept.
  static constexpr int64_t kLargestKeptDrawing = 16384;

  FontMeasures Measures(const QFont& font);
  // The layout kept for `key`, or none.
  std::shared_ptr<const LaidOutText> Find(const TextKey& key);
  // Keeps `text` for `key`, forgetting the oldest when more than a few are kept.
  void Keep(const TextKey& key, std::shared_ptr<const LaidOutText> text);

  // When a drawing like `key` on the pixels that `area` of `image` holds is kept, puts the pixels
  // it left there back and gives the height of the text it drew; otherwise none.
  std::optional<int> Redraw(const DrawingKey& key, QImage& image, const QRect& area);
  // Keeps the pixels of a drawing's area from before and after it, and the height of its text,
  // forgetting the oldest drawing when more than a few are kept.
  void KeepDrawing(const DrawingKey& key, QImage before, QImage after, int height);

  // What is kept of the coverage of drawings placed as `key`, or none.
  std::optional<KeptCoverage> FindCoverage(const PlacementKey& key);
  // Keeps that, forgetting the oldest placement when more than a few are kept.
  void KeepCoverage(const PlacementKey& key, KeptCoverage coverage);

 private:
  static constexpr size_t kKept = 8;
  // An embossed or engraved caption is three drawings; a caption that toggles between two texts
  // (a key's small and capital letter) needs both sets kept.
  static constexpr size_t kKeptDrawings = 8;

  struct Drawing {
    DrawingKey key;
    QImage before;
    QImage after;
    int height = 0;
  };

  std::mutex mutex_;
  std::optional<FontMeasures> measures_;
  RecentlyUsedList<std::pair<TextKey, std::shared_ptr<const LaidOutText>>, kKept> kept_;
  RecentlyUsedList<Drawing, kKeptDrawings> drawings_;
  // As many placements as drawings, for the same reasons.
  RecentlyUsedList<std::pair<PlacementKey, KeptCoverage>, kKeptDrawings> coverages_;
};

}  // namespace platform::drawing_internal
