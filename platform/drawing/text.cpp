#include "platform/drawing/text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/pixel_target.h"
#include "platform/drawing/internal/text_layouts.h"

namespace platform {

namespace {

using drawing_internal::LaidOutText;
using drawing_internal::PlacedLine;
using drawing_internal::TextKey;
using drawing_internal::TextLayouts;
using drawing_internal::TextLine;

// Texts up to this long are kept with their font, shaped; longer ones are laid out for each call
// and only the lines drawn are shaped.
constexpr qsizetype kLongestKeptText = 1024;

struct Paragraph {
  QString shown;
  qsizetype underline = -1;
};

std::vector<QString> SplitLines(const QString& text) {
  std::vector<QString> lines;
  if (text.isEmpty()) {
    return lines;
  }
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      continue;
    }
    lines.push_back(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;
    }
    start = i + 1;
  }
  lines.push_back(text.mid(start));
  return lines;
}

Paragraph TakePrefixes(const QString& line, bool prefixes) {
  if (!prefixes) {
    return {line, -1};
  }
  Paragraph paragraph;
  paragraph.shown.reserve(line.size());
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] != u'&') {
      paragraph.shown += line[i];
      continue;
    }
    if (i + 1 >= line.size()) {
      break;
    }
    if (line[i + 1] != u'&') {
      paragraph.underline = paragraph.shown.size();
    }
    paragraph.shown += line[i + 1];
    ++i;
  }
  return paragraph;
}

void AddLine(std::vector<TextLine>& lines, const QFontMetrics& metrics, const Paragraph& paragraph,
             qsizetype start, qsizetype end) {
  TextLine line;
  line.shown = paragraph.shown.mid(start, end - start);
  if (paragraph.underline >= start && paragraph.underline < end) {
    line.underline = paragraph.underline - start;
    line.underline_left = metrics.horizontalAdvance(line.shown.left(line.underline));
    line.underline_width = metrics.horizontalAdvance(line.shown.at(line.underline));
  }
  line.width = metrics.horizontalAdvance(line.shown);
  lines.push_back(std::move(line));
}

// Breaks one paragraph into lines no wider than `width` where its blanks allow. Each word is
// measured once, with the blanks before it, and a line's width taken as the sum of its words'.
void BreakWords(std::vector<TextLine>& lines, const QFontMetrics& metrics,
                const Paragraph& paragraph, int64_t width) {
  const QString& text = paragraph.shown;
  const auto word_end = [&text](qsizetype from) {
    while (from < text.size() && text[from] == u' ') {
      ++from;
    }
    while (from < text.size() && text[from] != u' ') {
      ++from;
    }
    return from;
  };
  qsizetype start = 0;
  qsizetype end = word_end(0);
  int64_t line_width = metrics.horizontalAdvance(text.left(end));
  while (end < text.size()) {
    const qsizetype next = word_end(end);
    const int64_t word_width = metrics.horizontalAdvance(text.mid(end, next - end));
    if (line_width + word_width <= width) {
      line_width += word_width;
      end = next;
      continue;
    }
    AddLine(lines, metrics, paragraph, start, end);
    start = end;
    while (start < text.size() && text[start] == u' ') {
      ++start;
    }
    end = word_end(start);
    line_width = metrics.horizontalAdvance(text.mid(start, end - start));
  }
  AddLine(lines, metrics, paragraph, start, end);
}

std::vector<TextLine> LayOut(const QFontMetrics& metrics, const QString& text, int64_t width,
                             unsigned format) {
  std::vector<TextLine> lines;
  for (const QString& line : SplitLines(text)) {
    const Paragraph paragraph = TakePrefixes(line, (format & kDtNoPrefix) == 0);
    if ((format & kDtWordBreak) != 0) {
      BreakWords(lines, metrics, paragraph, width);
    } else {
      AddLine(lines, metrics, paragraph, 0, paragraph.shown.size());
    }
  }
  return lines;
}

// The glyphs of one line as Qt shapes them, placed from the line's start on its baseline.
QList<QGlyphRun> Shape(const QFont& font, const QString& shown) {
  QTextLayout layout(shown, font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) {
    return {};
  }
  QList<QGlyphRun> runs = layout.glyphRuns();
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& position : positions) {
      position.ry() -= line.y() + line.ascent();
    }
    run.setPositions(positions);
  }
  return runs;
}

// The lines of the text of `key`: the font's kept layout when it has one, else laid out now and,
// for a text that is not long, shaped and kept.
std::shared_ptr<const LaidOutText> LaidOut(TextLayouts& layouts, const QFont& font,
                                           const TextKey& key) {
  if (auto kept = layouts.Find(key)) {
    return kept;
  }
  auto laid_out = std::make_shared<LaidOutText>();
  laid_out->lines = LayOut(QFontMetrics(font), key.text, key.width, key.format);
  if (key.text.size() > kLongestKeptText) {
    return laid_out;
  }
  for (TextLine& line : laid_out->lines) {
    line.glyphs = Shape(font, line.shown);
    line.shaped = true;
  }
  layouts.Keep(key, laid_out);
  return laid_out;
}

struct Placement {
  int64_t left = 0;
  int64_t top = 0;
  int64_t width = 0;
  unsigned format = 0;
};

// Where each line goes, with the font's measures from the placement's top-left corner. Lines
// wholly above the bitmap are left out, and the first line below it ends the list.
std::vector<PlacedLine> PlaceLines(const QRect& bounds, const QFont& font,
                                   const drawing_internal::FontMeasures& measures,
                                   const std::vector<TextLine>& lines, const Placement& place) {
  std::vector<PlacedLine> placed;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    const int64_t line_top = place.top + measures.height * static_cast<int64_t>(i);
    if (line_top >= bounds.bottom() + 1) {
      break;
    }
    if (line_top + measures.height <= 0) {
      continue;
    }
    int64_t x = place.left;
    if ((place.format & kDtCenter) != 0) {
      x += (place.width - line.width) / 2;
    } else if ((place.format & kDtRight) != 0) {
      x += place.width - line.width;
    }
    PlacedLine& at = placed.emplace_back();
    at.box = drawing_internal::ClampRect(x, line_top, x + line.width, line_top + measures.height,
                                         bounds);
    // Qt takes int positions; a line that starts further out than that cannot reach the bitmap.
    if (x < -kMaxBitmapSide - line.width || x > bounds.width()) {
      continue;
    }
    const int baseline = static_cast<int>(line_top + measures.ascent);
    at.origin = QPointF(static_cast<double>(x), baseline);
    at.glyphs = line.shaped ? line.glyphs : Shape(font, line.shown);
    if (line.underline >= 0) {
      at.underlined = true;
      at.underline =
          QRect(static_cast<int>(x + line.underline_left),
                baseline + std::max(1, measures.underline_position),
                static_cast<int>(line.underline_width), std::max(1, measures.line_width));
    }
  }
  return placed;
}

}  // namespace

int DrawText(DeviceContext& dc, const QString& text, Rect& rect, unsigned format) {
  if (dc.IsNull()) {
    return 0;
  }
  const Font selected = dc.SelectedFont();
  const drawing_internal::PixelTarget target(dc);
  std::optional<TextLayouts> unkept;
  TextLayouts& layouts = selected.Layouts() != nullptr ? *selected.Layouts() : unkept.emplace();
  const int64_t left = rect.left;
  const int64_t top = rect.top;
  const int64_t width = static_cast<int64_t>(rect.right) - left;
  const bool word_break = (format & kDtWordBreak) != 0;
  const TextKey text_key{text, word_break ? width : 0, format & (kDtWordBreak | kDtNoPrefix),
                         !target.monochrome};

  // Where a drawing may paint and in what colours. A small drawing at a placement for which the
  // font keeps the coverage of the ink is blended from that coverage in its own colours; otherwise
  // a drawing of the same text on the same pixels that the font keeps is put back. Either gives
  // the text's height before anything is laid out.
  const bool drawing = (format & kDtCalcRect) == 0 && !target.IsEmpty();
  QRegion open;
  QRect area;
  QRgb ink = 0;
  bool opaque = false;
  QRgb background = 0;
  bool keep = false;
  drawing_internal::DrawingKey key;
  std::optional<drawing_internal::KeptCoverage> coverage;
  if (drawing) {
    const QRect& bounds = target.bounds;
    open =
        (format & kDtNoClip) != 0
            ? target.Open(bounds)
            : target.Open(drawing_internal::ClampRect(left, top, rect.right, rect.bottom, bounds));
    area = open.boundingRect();
    ink = target.Stored(dc.TextColor());
    opaque = dc.BkMode() == BackgroundMode::kOpaque;
    background = target.Stored(dc.BkColor());
    keep = !area.isEmpty() &&
           static_cast<int64_t>(area.width()) * area.height() <= TextLayouts::kLargestKeptDrawing &&
           text.size() <= kLongestKeptText;
    if (keep) {
      key = {.placement = {.text = text_key,
                           .left = left,
                           .top = top,
                           .right = rect.right,
                           .format = format,
                           .opaque = opaque,
                           .open = open,
                           .bounds = bounds.size()},
             .ink = ink,
             .background = opaque ? background : 0};
      coverage = layouts.FindCoverage(key.placement);
      if (coverage && coverage->coverage != nullptr) {
        coverage->coverage->Paint(*target.image, ink, background);
        return coverage->height;
      }
      if (const std::optional<int> kept = layouts.Redraw(key, *target.image, area)) {
        return *kept;
      }
    }
  }

  QFont font = selected.QtFont();
  if (target.monochrome) {
    font.setStyleStrategy(QFont::NoAntialias);
  }
  const drawing_internal::FontMeasures measures = layouts.Measures(font);
  const std::shared_ptr<const LaidOutText> laid_out = LaidOut(layouts, font, text_key);
  const std::vector<TextLine>& lines = laid_out->lines;
  const int64_t height = measures.height * static_cast<int64_t>(lines.size());
  const int result = static_cast<int>(std::min<int64_t>(height, INT32_MAX));

  if ((format & kDtCalcRect) != 0) {
    int64_t widest = 0;
    for (const TextLine& line : lines) {
      widest = std::max(widest, line.width);
    }
    rect.right = static_cast<int>(std::min<int64_t>(left + widest, INT32_MAX));
    rect.bottom = static_cast<int>(std::min<int64_t>(top + height, INT32_MAX));
    return result;
  }
  if (!drawing || area.isEmpty()) {
    return result;
  }
  QImage& image = *target.image;
  const std::vector<PlacedLine> placed =
      PlaceLines(target.bounds, font, measures, lines, {left, top, width, format});
  // A placement met for the first time is captured once, and then drawn as every later time.
  if (keep && !coverage) {
    std::optional<drawing_internal::TextCoverage> captured =
        drawing_internal::TextCoverage::Capture(image, open, placed, opaque);
    if (captured) {
      captured->Paint(image, ink, background);
    }
    layouts.KeepCoverage(
        key.placement,
        {captured ? std::make_shared<drawing_internal::TextCoverage>(std::move(*captured))
                  : nullptr,
         result});
    if (captured) {
      return result;
    }
  }
  QImage before = keep ? image.copy(area) : QImage();
  {
    QPainter painter(&image);
    painter.setClipRegion(open);
    drawing_internal::PaintLines(painter, placed, ink,
                                 opaque ? std::optional<QRgb>(background) : std::nullopt);
  }
  if (keep) {
    layouts.KeepDrawing(key, std::move(before), image.copy(area), result);
  }
  return result;
}

}  // namespace platform
