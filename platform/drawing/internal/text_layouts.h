// What a font keeps of the texts the layer laid out in it: the lines of the last few texts with
// their widths and shaped glyphs, so that drawing the same caption again shapes nothing. Shared by
// the copies of one font and guarded for them. Internal to the drawing layer.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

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

class TextLayouts {
 public:
  FontMeasures Measures(const QFont& font);
  // The layout kept for `key`, or none.
  std::shared_ptr<const LaidOutText> Find(const TextKey& key);
  // Keeps `text` for `key`, forgetting the oldest when more than a few are kept.
  void Keep(const TextKey& key, std::shared_ptr<const LaidOutText> text);

 private:
  static constexpr size_t kKept = 8;

  std::mutex mutex_;
  std::optional<FontMeasures> measures_;
  // The most recently used first.
  std::deque<std::pair<TextKey, std::shared_ptr<const LaidOutText>>> kept_;
};

}  // namespace platform::drawing_internal
