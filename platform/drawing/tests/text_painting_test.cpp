#include "platform/drawing/internal/text_painting.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QTextLayout>
#include <random>
#include <vector>

#include "platform/drawing/tests/surfaces.h"
#include "testing/test_font.h"

namespace {

using platform::drawing_internal::PaintLines;
using platform::drawing_internal::PlacedLine;
using platform::drawing_internal::TextCoverage;
using platform::testing::Noise;

constexpr int kWidth = 90;
constexpr int kHeight = 30;

QList<QGlyphRun> Glyphs(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  QList<QGlyphRun> runs = layout.glyphRuns();
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& position : positions) {
      position.ry() -= line.ascent();
    }
    run.setPositions(positions);
  }
  return runs;
}

// A capture describes what Qt paints, glyphs on one another included, and leaves the pixels it
// captured on as they were; a text with Qt's own decorations is not captured.
TEST(TextCoverageTest, ACaptureBlendsToQtsPixels) {
  ASSERT_EQ(quorvant::testing::TestFontFamily(), quorvant::testing::kTestFontFamily);
  QFont font(quorvant::testing::kTestFontFamily);
  font.setPixelSize(13);
  QFont underlined = font;
  underlined.setUnderline(true);
  QList<QGlyphRun> twice = Glyphs(font, "W");
  twice.front().setGlyphIndexes({twice.front().glyphIndexes()[0], twice.front().glyphIndexes()[0]});
  twice.front().setPositions({twice.front().positions()[0], twice.front().positions()[0]});
  struct Case {
    const char* name;
    QList<QGlyphRun> glyphs;
    bool captured;
  };
  const std::vector<Case> cases = {{"plain", Glyphs(font, "Key A&g"), true},
                                   {"one glyph twice", twice, true},
                                   {"underlined font", Glyphs(underlined, "Key"), false}};
  const QFontMetrics metrics(font);
  const QRegion open = QRegion(0, 0, kWidth, kHeight, QRegion::Ellipse);
  std::mt19937 random(7);
  for (const Case& c : cases) {
    for (const bool opaque : {false, true}) {
      PlacedLine line;
      line.box = QRect(3, 4, metrics.horizontalAdvance("Key A&g"), metrics.height());
      line.origin = QPointF(3, 4 + metrics.ascent());
      line.glyphs = c.glyphs;
      line.underlined = true;
      line.underline = QRect(5, 4 + metrics.ascent() + 1, 8, 1);
      const std::vector<PlacedLine> lines{line};
      QImage image = Noise(kWidth, kHeight, random);
      const QImage before = image.copy();
      std::optional<TextCoverage> coverage = TextCoverage::Capture(image, open, lines, opaque);
      ASSERT_EQ(coverage.has_value(), c.captured) << c.name;
      EXPECT_EQ(image, before) << c.name;
      if (!coverage) {
        continue;
      }
      for (int colours = 0; colours < 3; ++colours) {
        const QRgb ink = 0xFF000000 | random();
        const QRgb background = 0xFF000000 | random();
        QImage blended = Noise(kWidth, kHeight, random);
        QImage painted = blended.copy();
        coverage->Paint(blended, ink, background);
        {
          QPainter painter(&painted);
          painter.setClipRegion(open);
          PaintLines(painter, lines, ink, opaque ? std::optional(background) : std::nullopt);
        }
        EXPECT_EQ(blended, painted) << c.name << (opaque ? ", opaque" : "");
      }
    }
  }
}

}  // namespace
