#include "platform/drawing/text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/pixel_target.h"

namespace platform {

namespace {

struct TextLine {
  QString shown;
  // The position in `shown` of the underlined character; -1 for none.
  qsizetype underline = -1;
  int64_t width = 0;
};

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
  }
  line.width = metrics.horizontalAdvance(line.shown);
  lines.push_back(std::move(line));
}

// The ends of the words of `text` from `from` on, each word with the blanks before it.
std::vector<qsizetype> WordEnds(const QString& text, qsizetype from) {
  std::vector<qsizetype> ends;
  while (from < text.size()) {
    while (from < text.size() && text[from] == u' ') {
      ++from;
    }
    while (from < text.size() && text[from] != u' ') {
      ++from;
    }
    ends.push_back(from);
  }
  return ends;
}

// Breaks one paragraph into lines no wider than `width` where its blanks allow. A line is
// measured whole, as AddLine measures it, so that a drawing in the width that a measuring call
// gave breaks the text at the same places. The most words that fit are searched for rather than
// added one by one, as a long line would otherwise be measured once for each of its words.
void BreakWords(std::vector<TextLine>& lines, const QFontMetrics& metrics,
                const Paragraph& paragraph, int64_t width) {
  const QString& text = paragraph.shown;
  const std::vector<qsizetype> ends = WordEnds(text, 0);
  qsizetype start = 0;
  size_t first = 0;
  while (first < ends.size()) {
    const auto fits = [&](size_t word) {
      return metrics.horizontalAdvance(text.mid(start, ends[word] - start)) <= width;
    };
    // The first word stands on its line even when it does not fit. Steps that double from it find
    // a word that does not fit without measuring further than twice the line.
    size_t fitting = first;
    size_t too_far = ends.size();
    for (size_t step = 1; fitting + step < too_far; step *= 2) {
      if (!fits(fitting + step)) {
        too_far = fitting + step;
        break;
      }
      fitting += step;
    }
    while (too_far - fitting > 1) {
      const size_t middle = fitting + (too_far - fitting) / 2;
      if (fits(middle)) {
        fitting = middle;
      } else {
        too_far = middle;
      }
    }
    AddLine(lines, metrics, paragraph, start, ends[fitting]);
    start = ends[fitting];
    while (start < text.size() && text[start] == u' ') {
      ++start;
    }
    first = fitting + 1;
  }
  if (ends.empty()) {
    AddLine(lines, metrics, paragraph, 0, 0);
  }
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

}  // namespace

int DrawText(DeviceContext& dc, const QString& text, Rect& rect, unsigned format) {
  if (dc.IsNull()) {
    return 0;
  }
  QFont font = dc.SelectedFont().QtFont();
  const drawing_internal::PixelTarget target(dc);
  if (target.monochrome) {
    font.setStyleStrategy(QFont::NoAntialias);
  }
  const QFontMetrics metrics(font);
  const int64_t left = rect.left;
  const int64_t top = rect.top;
  const int64_t width = static_cast<int64_t>(rect.right) - left;
  const std::vector<TextLine> lines = LayOut(metrics, text, width, format);
  const int64_t line_height = metrics.height();
  const int64_t height = line_height * static_cast<int64_t>(lines.size());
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
  if (target.IsEmpty()) {
    return result;
  }
  const QRect& bounds = target.bounds;
  const QRegion open =
      (format & kDtNoClip) != 0
          ? target.Open(bounds)
          : target.Open(drawing_internal::ClampRect(left, top, rect.right, rect.bottom, bounds));
  if (open.isEmpty()) {
    return result;
  }
  const bool opaque = dc.BkMode() == BackgroundMode::kOpaque;
  const QColor ink = QColor::fromRgb(target.Stored(dc.TextColor()));

  QPainter painter(target.image);
  painter.setClipRegion(open);
  painter.setFont(font);
  painter.setPen(ink);
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    const int64_t line_top = top + line_height * static_cast<int64_t>(i);
    if (line_top >= bounds.bottom() + 1) {
      break;
    }
    if (line_top + line_height <= 0) {
      continue;
    }
    int64_t x = left;
    if ((format & kDtCenter) != 0) {
      x += (width - line.width) / 2;
    } else if ((format & kDtRight) != 0) {
      x += width - line.width;
    }
    const QRect box =
        drawing_internal::ClampRect(x, line_top, x + line.width, line_top + line_height, bounds);
    if (opaque && !box.isEmpty()) {
      painter.fillRect(box, QColor::fromRgb(target.Stored(dc.BkColor())));
    }
    // Qt takes int positions; a line that starts further out than that cannot reach the bitmap.
    if (x < -kMaxBitmapSide - line.width || x > bounds.width()) {
      continue;
    }
    const int baseline = static_cast<int>(line_top + metrics.ascent());
    painter.drawText(QPoint(static_cast<int>(x), baseline), line.shown);
    if (line.underline >= 0) {
      const int from =
          static_cast<int>(x) + metrics.horizontalAdvance(line.shown.left(line.underline));
      const int span = metrics.horizontalAdvance(line.shown.at(line.underline));
      painter.fillRect(QRect(from, baseline + std::max(1, metrics.underlinePos()), span,
                             std::max(1, metrics.lineWidth())),
                       ink);
    }
  }
  return result;
}

}  // namespace platform
