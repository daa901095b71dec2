// A font draws a text it drew before in new colours and on new pixels without asking Qt again; the
// pixels must still be those of Qt's drawText, whatever the font, the colours, the pixels under the
// text, the background mode and the clipping. Runs on the offscreen platform and on an X server.
#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <optional>
#include <random>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/region.h"
#include "platform/drawing/tests/surfaces.h"
#include "platform/drawing/text.h"
#include "testing/test_font.h"

namespace {

using platform::ColorRef;
using platform::DeviceContext;
using platform::Rect;
using platform::testing::Noise;

constexpr int kWidth = 120;
constexpr int kHeight = 48;

// Qt's drawing of a one-line text from (left, top) on `paper`, clipped to `clip`, in opaque mode
// on its box (its advance by the line height) filled first.
QImage QtDrawing(const QImage& paper, const QFont& font, const QString& text, QPoint at,
                 const QRegion& clip, QRgb ink, std::optional<QRgb> box) {
  QImage image = paper.copy();
  const QFontMetrics metrics(font);
  QPainter painter(&image);
  painter.setClipRegion(clip);
  if (box) {
    painter.fillRect(QRect(at.x(), at.y(), metrics.horizontalAdvance(text), metrics.height()),
                     QColor::fromRgb(*box));
  }
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(ink));
  painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), text);
  return image;
}

TEST(TextColoursTest, ATextDrawnAgainInOtherColoursIsWhatQtDraws) {
  ASSERT_EQ(quorvant::testing::TestFontFamily(), quorvant::testing::kTestFontFamily);
  struct FontCase {
    int pixels;
    int weight;
    bool italic;
    bool monochrome;
  };
  const std::vector<FontCase> fonts = {{15, 700, false, false},
                                       {9, 400, false, false},
                                       {13, 400, true, false},
                                       {30, 400, false, false},
                                       {15, 400, false, true}};
  enum class Clip { kNone, kRectangle, kEllipse };
  std::mt19937 random(16);
  for (const FontCase& font_case : fonts) {
    platform::LogFont description;
    description.height = -font_case.pixels;
    description.weight = font_case.weight;
    description.italic = font_case.italic ? 1 : 0;
    description.face_name = quorvant::testing::kTestFontFamily;
    for (const QString text : {"Refresh", "AVATAR fij"}) {
      for (const bool opaque : {false, true}) {
        for (const Clip clip : {Clip::kNone, Clip::kRectangle, Clip::kEllipse}) {
          // One font for all the colours, so that it draws from what it kept.
          const platform::Font font = platform::Font::FromLogFont(description);
          QFont qt_font = font.QtFont();
          if (font_case.monochrome) {
            qt_font.setStyleStrategy(QFont::NoAntialias);
          }
          const Rect rect{4, 6, clip == Clip::kRectangle ? 40 : kWidth - 4, kHeight - 2};
          QRegion open(4, 6, rect.right - 4, rect.bottom - 6);
          const platform::Region ellipse = platform::Region::Ellipse({0, 0, 70, kHeight});
          if (clip == Clip::kEllipse) {
            open &= ellipse.Pixels();
          }
          for (int colours = 0; colours < 4; ++colours) {
            const ColorRef ink = random() & 0xFFFFFF;
            const ColorRef back = random() & 0xFFFFFF;
            DeviceContext dc =
                platform::testing::MakeSurface(kWidth, kHeight, 0, font_case.monochrome);
            const auto stored = [&font_case](ColorRef color) {
              return platform::ToQRgb(font_case.monochrome ? platform::ToMonochrome(color) : color);
            };
            QImage paper = Noise(kWidth, kHeight, random);
            for (int y = 0; y < kHeight; ++y) {
              for (int x = 0; x < kWidth; ++x) {
                paper.setPixel(x, y, stored(platform::FromQRgb(paper.pixel(x, y))));
              }
            }
            *dc.SelectedBitmap().Pixels() = paper;
            dc.Select(font);
            dc.SetTextColor(ink);
            dc.SetBkColor(back);
            dc.SetBkMode(opaque ? platform::BackgroundMode::kOpaque
                                : platform::BackgroundMode::kTransparent);
            if (clip == Clip::kEllipse) {
              dc.SelectClipRegion(ellipse);
            }
            Rect drawn = rect;
            platform::DrawText(dc, text, drawn, platform::kDtLeft | platform::kDtNoPrefix);
            EXPECT_EQ(dc.SelectedBitmap().ToImage(),
                      QtDrawing(paper, qt_font, text, {4, 6}, open, stored(ink),
                                opaque ? std::optional(stored(back)) : std::nullopt))
                << text.toStdString() << ", " << font_case.pixels << " pixels"
                << (font_case.italic ? " italic" : "") << (opaque ? ", opaque" : "") << ", clip "
                << static_cast<int>(clip) << ", ink " << ink << " on " << back;
          }
        }
      }
    }
  }
}

}  // namespace
