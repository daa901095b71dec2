#include "platform/drawing/text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/tests/surfaces.h"
#include "testing/test_font.h"

namespace {

using platform::DeviceContext;
using platform::Rect;
using platform::testing::MakeSurface;
using platform::testing::PixelSet;
using platform::testing::PixelsOf;

constexpr platform::ColorRef kPaper = 0xFFFFFF;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(quorvant::testing::TestFontFamily(), quorvant::testing::kTestFontFamily);
    platform::LogFont description;
    description.height = -15;
    description.weight = 700;
    description.face_name = quorvant::testing::kTestFontFamily;
    font_ = platform::Font::FromLogFont(description);
  }

  DeviceContext Surface(int width, int height) {
    DeviceContext dc = MakeSurface(width, height, kPaper);
    dc.Select(font_);
    dc.SetBkMode(platform::BackgroundMode::kTransparent);
    return dc;
  }

  QFontMetrics Metrics() const { return QFontMetrics(font_.QtFont()); }

  platform::Font font_;
};

// The columns and rows that hold ink (anything but the paper).
Rect InkBox(const DeviceContext& dc) {
  const PixelSet paper = PixelsOf(dc, kPaper);
  const QImage image = dc.SelectedBitmap().ToImage();
  Rect box{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (paper.count({x, y}) == 0) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    }
  }
  return box;
}

TEST_F(TextTest, TheFontFollowsItsDescription) {
  const QFont& qt = font_.QtFont();
  EXPECT_EQ(qt.family(), quorvant::testing::kTestFontFamily);
  EXPECT_EQ(qt.pixelSize(), 15);
  EXPECT_TRUE(qt.bold());
  platform::LogFont cell;
  cell.height = 20;
  cell.face_name = quorvant::testing::kTestFontFamily;
  EXPECT_LE(QFontMetrics(platform::Font::FromLogFont(cell).QtFont()).height(), 20);
  EXPECT_GE(QFontMetrics(platform::Font::FromLogFont(cell).QtFont()).height(), 18);
}

TEST_F(TextTest, CalculatedBoxesAreTheWidestLineByTheLinesHeight) {
  const QFontMetrics metrics = Metrics();
  const int line = metrics.height();
  struct Case {
    QString text;
    unsigned format;
    int width;  // of the starting rectangle
    std::vector<QString> lines;
  };
  const std::vector<Case> cases = {
      {"Enter", platform::kDtLeft, 200, {"Enter"}},
      {"Num\r\nLock", platform::kDtCenter, 200, {"Num", "Lock"}},
      {"a\rbb\nccc", platform::kDtLeft, 200, {"a", "bb", "ccc"}},
      {"end\r\n", platform::kDtLeft, 200, {"end", ""}},
      {"", platform::kDtLeft, 200, {}},
      {"Page Down Key",
       platform::kDtWordBreak,
       metrics.horizontalAdvance("Page Down") + 1,
       {"Page Down", "Key"}},
      {"Page  Down",
       platform::kDtWordBreak,
       metrics.horizontalAdvance("Page") + 1,
       {"Page", "Down"}},
      {"Backspace", platform::kDtWordBreak, 5, {"Backspace"}},
      {"&Save && &Exit&", platform::kDtLeft, 200, {"Save & Exit"}},
      {"&Save", platform::kDtNoPrefix, 200, {"&Save"}},
  };
  for (const Case& c : cases) {
    DeviceContext dc = Surface(4, 4);
    Rect rect{3, 5, 3 + c.width, 500};
    const int height = platform::DrawText(dc, c.text, rect, c.format | platform::kDtCalcRect);
    int widest = 0;
    for (const QString& text : c.lines) {
      widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    const int expected_height = line * static_cast<int>(c.lines.size());
    EXPECT_EQ(height, expected_height) << c.text.toStdString();
    EXPECT_EQ(rect, (Rect{3, 5, 3 + widest, 5 + expected_height})) << c.text.toStdString();
    EXPECT_EQ(PixelsOf(dc, kPaper).size(), 16u) << "calculating draws nothing";
  }
}

// Text on a monochrome bitmap is black and white, without the grey of smoothed edges.
TEST_F(TextTest, TextOnAMonochromeBitmapHasNoGrey) {
  DeviceContext mono = MakeSurface(60, 30, kPaper, true);
  mono.Select(font_);
  mono.SetBkMode(platform::BackgroundMode::kTransparent);
  Rect box{2, 2, 58, 28};
  platform::DrawText(mono, "Save", box, platform::kDtLeft);
  const size_t black = PixelsOf(mono, 0x000000).size();
  EXPECT_GT(black, 0u);
  EXPECT_EQ(black + PixelsOf(mono, kPaper).size(), 60u * 30u);
}

TEST_F(TextTest, LinesAreAlignedInTheRectangle) {
  const QFontMetrics metrics = Metrics();
  const int text_width = metrics.horizontalAdvance("Home");
  struct Case {
    unsigned format;
    int left;  // where the line starts
  };
  for (const Case& c :
       {Case{platform::kDtLeft, 10}, Case{platform::kDtCenter, 10 + (100 - text_width) / 2},
        Case{platform::kDtRight, 110 - text_width}}) {
    DeviceContext dc = Surface(120, 30);
    Rect rect{10, 4, 110, 26};
    platform::DrawText(dc, "Home", rect, c.format);
    const Rect ink = InkBox(dc);
    // Glyphs carry a little bearing, so the ink lies within the line's advance.
    EXPECT_GE(ink.left, c.left) << c.format;
    EXPECT_LE(ink.left, c.left + 3) << c.format;
    EXPECT_LE(ink.right, c.left + text_width + 1) << c.format;
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.bottom, 4 + metrics.height());
  }
}

TEST_F(TextTest, TextStaysInItsRectangleUnlessToldNotToAndOpaqueModeFillsTheLineBox) {
  const QFontMetrics metrics = Metrics();
  DeviceContext clipped = Surface(100, 30);
  Rect rect{5, 5, 25, 25};
  platform::DrawText(clipped, "WWWWWW", rect, platform::kDtLeft);
  const Rect ink = InkBox(clipped);
  EXPECT_LE(ink.right, 25);

  DeviceContext free = Surface(100, 30);
  platform::DrawText(free, "WWWWWW", rect, platform::kDtLeft | platform::kDtNoClip);
  EXPECT_GT(InkBox(free).right, 25);

  DeviceContext opaque = Surface(100, 30);
  opaque.SetBkMode(platform::BackgroundMode::kOpaque);
  opaque.SetBkColor(0x00FF00);
  opaque.SetTextColor(0x0000FF);
  Rect wide{5, 5, 95, 25};
  platform::DrawText(opaque, "ab", wide, platform::kDtLeft);
  const PixelSet green = PixelsOf(opaque, 0x00FF00);
  const PixelSet inside = platform::testing::RectPixels(5, 5, 5 + metrics.horizontalAdvance("ab"),
                                                        5 + metrics.height());
  for (const auto& pixel : green) {
    EXPECT_TRUE(inside.count(pixel));
  }
  EXPECT_GT(green.size(), inside.size() / 2);
}

TEST_F(TextTest, APrefixUnderlinesItsCharacter) {
  DeviceContext plain = Surface(60, 30);
  DeviceContext marked = Surface(60, 30);
  Rect rect{2, 2, 58, 28};
  platform::DrawText(plain, "Save", rect, platform::kDtLeft);
  platform::DrawText(marked, "&Save", rect, platform::kDtLeft);
  const QFontMetrics metrics = Metrics();
  const Rect plain_ink = InkBox(plain);
  const Rect marked_ink = InkBox(marked);
  EXPECT_GT(marked_ink.bottom, plain_ink.bottom);
  // The line under the S spans its advance and nothing further.
  const QImage image = marked.SelectedBitmap().ToImage();
  const int underline = marked_ink.bottom - 1;
  const int span = metrics.horizontalAdvance("S");
  for (int x = 0; x < 60; ++x) {
    const bool under_s = x >= 2 && x < 2 + span;
    EXPECT_EQ(platform::FromQRgb(image.pixel(x, underline)) != kPaper, under_s) << x;
  }
}

TEST_F(TextTest, TheMissingSurfaceAndHugeTextsAreHarmless) {
  DeviceContext missing;
  Rect rect{0, 0, 10, 10};
  EXPECT_EQ(platform::DrawText(missing, "x", rect, platform::kDtCalcRect), 0);
  EXPECT_EQ(rect, (Rect{0, 0, 10, 10}));

  DeviceContext dc = Surface(40, 20);
  const QString huge = QString("W ").repeated(50000);
  Rect box{0, 0, 40, 20};
  EXPECT_GT(platform::DrawText(dc, huge, box, platform::kDtWordBreak), 20);
}

}  // namespace
