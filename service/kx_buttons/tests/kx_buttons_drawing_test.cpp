// The button's faces, shapes, layout and redraw, checked by the colours of known pixels of its
// surface and by its window's mask; the expectations follow the drawing rules, worked out here.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest/QTest>
#include <cmath>
#include <set>
#include <utility>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/gdi_objects.h"
#include "platform/drawing/raster_ops.h"
#include "platform/drawing/region.h"
#include "platform/drawing/text.h"
#include "platform/property_bag/property_bag.h"
#include "service/kx_buttons/button_colors.h"
#include "service/kx_buttons/kx_buttons_h.h"
#include "service/kx_buttons/tests/hosted_button.h"
#include "testing/test_font.h"
#include "testing/wait_for.h"

namespace dravost {
namespace {

using platform::ColorRef;
using platform::Rect;
using platform::Rgb;
using quorvant::testing::WaitFor;
using testing::HostedButton;

constexpr ColorRef kBack = Rgb(200, 180, 160);
constexpr ColorRef kHoverBack = Rgb(90, 200, 120);
constexpr ColorRef kLight = Rgb(233, 233, 233);

// The button of `hosted` as the tests start it: on a screen of 1024 by 768 at 15 twips per pixel,
// its properties initialised, with `caption` on the back colour kBack.
kxButtons_H& Started(HostedButton& hosted, const QString& caption) {
  hosted.host.SetScreen({1024, 768, 15, 15});
  kxButtons_H& b = *hosted.button;
  b.InitProperties();
  b.SetCaption(caption);
  b.SetBackColor(kBack);
  return b;
}

// A shown button of 100 by 40 without caption, on a screen of 1024 by 768 at 15 twips per pixel.
class KxButtonsDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Started(hosted_, "");
    hosted_.Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hosted_.Form()));
    QCursor::setPos(hosted_.Form().mapToGlobal(QPoint(300, 190)));
  }

  kxButtons_H& Button() { return *hosted_.button; }
  ColorRef At(int x, int y) { return Button().hDC().GetPixel(x, y); }
  void Hover() { QTest::mouseMove(&Button(), QPoint(50, 20)); }
  void Press() {
    Hover();
    QTest::mousePress(&Button(), Qt::LeftButton, {}, QPoint(50, 20));
  }
  // Shape 7 cut from a picture of `size` that is a red disc on the white key, at that size.
  void CutToADisc(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(QColor(200, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(picture.rect());
    painter.end();
    Button().resize(size);
    Button().SetPicture(platform::Picture::FromBitmap(picture));
    Button().SetButtonShape(7);
    ASSERT_EQ(Button().size(), size);
  }
  // The pixels of the window's mask within the button.
  std::set<std::pair<int, int>> Shape() {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < Button().height(); ++y) {
      for (int x = 0; x < Button().width(); ++x) {
        if (Button().mask().contains(QPoint(x, y))) {
          pixels.emplace(x, y);
        }
      }
    }
    return pixels;
  }

  HostedButton hosted_;
};

enum class Look { kRest, kHover, kPressed, kLatched };

// The four face colours of each look, at the middle of the face.
TEST_F(KxButtonsDrawingTest, EachLookPaintsItsFourFaceColours) {
  hosted_.Form().hide();
  Button().SetHoverBackColor(kHoverBack);
  const auto adjust = [](ColorRef colour, int16_t delta, bool blue = false) {
    return AdjustColor(colour, delta, blue);
  };
  for (int style = 0; style <= 7; ++style) {
    ColorRef face = kBack;
    ColorRef pressed = kBack;
    ColorRef hover = kHoverBack;
    ColorRef checked = adjust(kWhite, -32);
    if (style == 2) {
      face = adjust(kBack, 48, true);
      pressed = adjust(face, -32, true);
      hover = adjust(kHoverBack, 48, true);
      checked = adjust(kWhite, -32, true);
    } else if (style == 3) {
      pressed = adjust(kGrey, 12);
      checked = adjust(pressed, 31);
    } else if (style == 7) {
      face = adjust(kBack, 31);
      pressed = adjust(kGrey, -16);
      hover = adjust(kHoverBack, 31);
      checked = adjust(kGrey, 16, true);
    }
    // Look 2 shades its face from the top row down by 25.
    const auto at_middle = [&](ColorRef colour) {
      return style == 2
                 ? adjust(colour, static_cast<int16_t>(std::nearbyint(-(25.0 / 40) * 20)), true)
                 : colour;
    };
    for (const auto& [look, expected] :
         {std::pair{Look::kRest, face}, std::pair{Look::kHover, hover},
          std::pair{Look::kPressed, pressed}, std::pair{Look::kLatched, checked}}) {
      HostedButton fresh;
      kxButtons_H& b = Started(fresh, "");
      b.SetHoverBackColor(kHoverBack);
      b.SetButtonStyle(style);
      if (look == Look::kLatched) {
        b.SetMode(1);
        b.SetValue(true);
      }
      fresh.Form().show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh.Form()));
      QCursor::setPos(fresh.Form().mapToGlobal(QPoint(300, 190)));
      if (look == Look::kHover || look == Look::kPressed) {
        QTest::mouseMove(&b, QPoint(50, 20));
      }
      if (look == Look::kPressed) {
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(50, 20));
      }
      EXPECT_EQ(b.hDC().GetPixel(50, 20), at_middle(expected))
          << "style " << style << " look " << static_cast<int>(look);
      if (look == Look::kPressed) {
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(50, 20));
      }
    }
  }
}

// Each ring slot's side at the middle of the side on shape 0: inner, middle, outer ring, each
// left, top, right, bottom; -1 where the face shows.
TEST_F(KxButtonsDrawingTest, RingsTakeTheirLooksColoursSideBySide) {
  const ColorRef light6 = AdjustColor(Rgb(223, 223, 223), 8);
  const ColorRef dark3 = AdjustColor(kGrey, -26);
  constexpr int64_t kFace = -1;
  struct Case {
    int style;
    Look look;
    std::array<int64_t, 12> side_colours;
  };
  const std::vector<Case> cases{
      {0,
       Look::kRest,
       {kFace, kFace, kFace, kFace, kLight, kLight, kGrey, kGrey, kWhite, kWhite, kBlack, kBlack}},
      {0,
       Look::kPressed,
       {kFace, kFace, kFace, kFace, kFace, kFace, kGrey, kGrey, kWhite, kWhite, kBlack, kBlack}},
      {0,
       Look::kLatched,
       {kFace, kFace, kFace, kFace, kFace, kFace, kLight, kLight, kBlack, kBlack, kWhite, kWhite}},
      {1,
       Look::kRest,
       {kWhite, kWhite, kGrey, kGrey, kWhite, kWhite, kGrey, kGrey, kBlack, kBlack, kBlack,
        kBlack}},
      {1,
       Look::kPressed,
       {kGrey, kGrey, kWhite, kWhite, kGrey, kGrey, kWhite, kWhite, kBlack, kBlack, kBlack,
        kBlack}},
      {4,
       Look::kRest,
       {kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace, kWhite, kWhite, kGrey, kGrey}},
      {5,
       Look::kRest,
       {kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace}},
      {5,
       Look::kHover,
       {kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace, kWhite, kWhite, kGrey, kGrey}},
      {5,
       Look::kPressed,
       {kFace, kFace, kFace, kFace, kFace, kFace, kFace, kFace, kGrey, kGrey, kWhite, kWhite}},
      {6,
       Look::kRest,
       {kFace, kFace, kFace, kFace, light6, light6, kGrey, kGrey, light6, light6, kGrey, kGrey}},
      {3,
       Look::kRest,
       {kFace, kFace, kFace, kFace, kWhite, kWhite, dark3, dark3, dark3, dark3, kWhite, kWhite}},
  };
  const std::array<QPoint, 12> sides{QPoint(2, 20), QPoint(50, 2), QPoint(97, 20), QPoint(50, 37),
                                     QPoint(1, 20), QPoint(50, 1), QPoint(98, 20), QPoint(50, 38),
                                     QPoint(0, 20), QPoint(50, 0), QPoint(99, 20), QPoint(50, 39)};
  for (const Case& c : cases) {
    Button().SetButtonStyle(c.style);
    Button().SetMode(c.look == Look::kLatched ? 1 : 0);
    Button().SetValue(c.look == Look::kLatched);
    if (c.look == Look::kHover || c.look == Look::kPressed) {
      Hover();
    }
    if (c.look == Look::kPressed) {
      QTest::mousePress(&Button(), Qt::LeftButton, {}, QPoint(50, 20));
    }
    const ColorRef face = At(50, 20);
    for (size_t slot = 0; slot < 12; ++slot) {
      const ColorRef expected =
          c.side_colours[slot] < 0 ? face : static_cast<ColorRef>(c.side_colours[slot]);
      EXPECT_EQ(At(sides[slot].x(), sides[slot].y()), expected)
          << "style " << c.style << " look " << static_cast<int>(c.look) << " slot " << slot + 1;
    }
    if (c.look == Look::kPressed) {
      QTest::mouseRelease(&Button(), Qt::LeftButton, {}, QPoint(50, 20));
    }
    QCursor::setPos(hosted_.Form().mapToGlobal(QPoint(300, 190)));
    ASSERT_TRUE(WaitFor([this] { return !Button().Hovering(); }));
  }
}

TEST_F(KxButtonsDrawingTest, ShapeZeroLosesTheCornersOfItsLook) {
  std::set<std::pair<int, int>> whole;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 100; ++x) {
      whole.emplace(x, y);
    }
  }
  const auto without = [&](std::set<std::pair<int, int>> cut) {
    std::set<std::pair<int, int>> left;
    for (const auto& pixel : whole) {
      if (cut.count(pixel) == 0) {
        left.insert(pixel);
      }
    }
    return left;
  };
  Button().SetButtonStyle(0);
  EXPECT_EQ(Shape(), whole);
  Button().SetButtonStyle(1);
  EXPECT_EQ(Shape(), without({{0, 0}, {0, 39}, {99, 39}, {99, 0}}));
  Button().SetButtonStyle(3);
  EXPECT_EQ(Shape(), without({{0, 39}, {99, 0}}));
  Button().SetEnabled(false);
  EXPECT_EQ(Shape(), whole) << "look 3 cuts its corners only while enabled";
  Button().SetEnabled(true);
  // Looks 2 and 7 cut small triangles, as the layer's polygons hold their pixels.
  Button().SetButtonStyle(7);
  platform::Region expected = platform::Region::Rectangle({0, 0, 100, 40});
  for (const std::array<QPoint, 3>& triangle :
       {std::array{QPoint(0, 0), QPoint(2, 0), QPoint(0, 2)},
        std::array{QPoint(0, 40), QPoint(3, 40), QPoint(0, 37)},
        std::array{QPoint(100, 0), QPoint(98, 0), QPoint(100, 2)},
        std::array{QPoint(100, 40), QPoint(97, 40), QPoint(100, 37)}}) {
    expected = expected.Difference(platform::Region::Polygon(triangle));
  }
  std::set<std::pair<int, int>> from_layer;
  for (const auto& pixel : whole) {
    if (expected.Contains(pixel.first, pixel.second)) {
      from_layer.insert(pixel);
    }
  }
  EXPECT_EQ(Shape(), from_layer);
  EXPECT_LT(Shape().size(), whole.size());
}

TEST_F(KxButtonsDrawingTest, SlantedShapesWidenAndStepOnePixelPerRow) {
  Button().resize(20, 20);
  Button().SetButtonShape(1);
  EXPECT_EQ(Button().width(), 30) << "s = 21; 20 and 25 leave less than 5";
  int previous = -1;
  for (int y = 0; y < 20; ++y) {
    int leftmost = 0;
    while (leftmost < 30 && !Button().mask().contains(QPoint(leftmost, y))) {
      ++leftmost;
    }
    if (previous >= 0) {
      EXPECT_EQ(leftmost - previous, 1) << "row " << y;
    }
    previous = leftmost;
  }
  // The inner ring's left side runs along the slant from (19, 17) to (4, 2) in look 1's white (its
  // first pixel is the bottom side's last).
  Button().SetButtonStyle(1);
  EXPECT_EQ(At(10, 8), kWhite);
  EXPECT_EQ(At(5, 3), kWhite);

  Button().SetButtonShape(2);
  const auto plain = Shape();
  Button().SetButtonStyle(0);
  const auto uncut = Shape();
  std::set<std::pair<int, int>> lost;
  for (const auto& pixel : uncut) {
    if (plain.count(pixel) == 0) {
      lost.insert(pixel);
    }
  }
  EXPECT_EQ(lost, (std::set<std::pair<int, int>>{{0, 0}, {0, 19}})) << "shape 2 in look 1";
  Button().SetButtonShape(3);
  const auto parallelogram = Shape();
  Button().SetButtonStyle(1);
  EXPECT_EQ(Shape(), parallelogram) << "shape 3 has no corner cuts";
}

TEST_F(KxButtonsDrawingTest, EllipsesAreSymmetricWithTheirCornersOut) {
  Button().resize(60, 30);
  Button().SetButtonShape(4);
  const auto shape = Shape();
  EXPECT_EQ(shape.count({0, 0}), 0u);
  EXPECT_EQ(shape.count({59, 29}), 0u);
  EXPECT_EQ(shape.count({30, 15}), 1u);
  for (const auto& [x, y] : shape) {
    EXPECT_EQ(shape.count({59 - x, y}), 1u);
    EXPECT_EQ(shape.count({x, 29 - y}), 1u);
  }
}

// A bitmap whose top-left pixel (the key) is white: near-white pixels (within 3) are cut out too.
QImage KeyedPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.fillRect(2, 2, width - 4, height - 4, QColor(200, 30, 30));
  painter.end();
  image.setPixel(5, 5, qRgb(252, 253, 255));
  image.setPixel(6, 5, qRgb(251, 255, 255));
  return image;
}

TEST_F(KxButtonsDrawingTest, PictureShapesAreTheOpaquePixelsFittedToTheControl) {
  const QImage picture = KeyedPicture(20, 10);
  Button().resize(20, 10);
  Button().SetPicture(platform::Picture::FromBitmap(picture));
  Button().SetButtonShape(7);
  EXPECT_EQ(Button().size(), QSize(20, 10));
  std::set<std::pair<int, int>> opaque;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (255 - qRed(pixel) > 3 || 255 - qGreen(pixel) > 3 || 255 - qBlue(pixel) > 3) {
        opaque.emplace(x, y);
      }
    }
  }
  EXPECT_EQ(Shape(), opaque);

  QImage wide(100, 50, QImage::Format_RGB32);
  wide.fill(QColor(10, 120, 10));
  wide.setPixel(0, 0, qRgb(255, 255, 255));
  Button().SetButtonShape(0);
  Button().resize(60, 60);
  Button().SetPicture(platform::Picture::FromBitmap(wide));
  Button().SetButtonShape(7);
  EXPECT_EQ(Button().size(), QSize(60, 30));
}

TEST_F(KxButtonsDrawingTest, APictureShapeWithoutAPictureSizeKeepsTheWindowsShape) {
  Button().SetButtonStyle(1);
  const auto before = Shape();
  platform::PropertyBag bag;
  Button().WriteProperties(bag);
  bag.WriteProperty("Shape", 7);
  ASSERT_FALSE(Button().ReadProperties(bag).has_value());
  EXPECT_EQ(Button().ButtonShape(), 7);
  EXPECT_EQ(Shape(), before);
}

TEST_F(KxButtonsDrawingTest, GradientBandsFollowTheScreensSize) {
  Button().SetButtonStyle(5);  // no rings at rest
  Button().SetBackColor(0x000000);
  Button().SetGradientColor(0xFF0000);
  Button().SetGradientMode(1);
  const std::vector<ColorRef> hundred = GradientSteps(100, 0x000000, 0xFF0000);
  for (const int x : {0, 1, 37, 98}) {
    EXPECT_EQ(At(x, 20), hundred[static_cast<size_t>(x)]) << x;
  }
  // The closing edge line runs along the bottom row in the pen the last band left selected.
  EXPECT_EQ(At(3, 39), hundred[99]);
  // On a screen of 300 pixels the 101 columns take 50 bands of two; the last keeps what it had.
  Button().SetGradientMode(0);
  Button().SetBackColor(Rgb(0, 200, 0));
  Button().resize(101, 40);
  hosted_.host.SetScreen({300, 200, 15, 15});
  Button().SetGradientMode(1);
  const std::vector<ColorRef> fifty = GradientSteps(50, 0x000000, 0xFF0000);
  // The gradient runs from the face colour to the gradient colour.
  const std::vector<ColorRef> from_face = GradientSteps(50, Rgb(0, 200, 0), 0xFF0000);
  EXPECT_EQ(At(0, 20), from_face[0]);
  EXPECT_EQ(At(1, 20), from_face[0]);
  EXPECT_EQ(At(98, 20), from_face[49]);
  EXPECT_EQ(At(99, 20), from_face[49]);
  EXPECT_EQ(At(100, 20), Rgb(0, 200, 0));
  EXPECT_EQ(fifty.size(), 50u);
}

// Faces shaded row by row: look 2's darkens by 25 from its top row to its bottom row, and a
// gradient down the button gives each row its band's colour, a band being two rows on a screen
// less than four times the button's height. The middle column, inside the rings.
TEST_F(KxButtonsDrawingTest, ShadedFacesTakeTheirColoursRowByRow) {
  Button().SetButtonStyle(2);
  const ColorRef face = AdjustColor(kBack, 48, true);
  for (const int height : {40, 13, 80}) {
    Button().resize(100, height);
    for (int y = 3; y < height - 3; ++y) {
      const auto delta = static_cast<int16_t>(std::nearbyint(-(25.0 / height) * y));
      EXPECT_EQ(At(50, y), AdjustColor(face, delta, true)) << height << " rows, row " << y;
    }
  }
  Button().resize(100, 40);
  Button().SetButtonStyle(5);  // no rings at rest
  Button().SetBackColor(0x000000);
  Button().SetGradientColor(0xFF0000);
  for (const auto& [screen_height, band] : {std::pair{768, 1}, std::pair{100, 2}}) {
    hosted_.host.SetScreen({1024, screen_height, 15, 15});
    const std::vector<ColorRef> steps = GradientSteps(40 / band, 0x000000, 0xFF0000);
    for (const int mode : {3, 4}) {
      Button().SetGradientMode(0);
      Button().SetGradientMode(mode);
      // The closing edge line runs along the bottom row.
      for (int y = 0; y < 39; ++y) {
        const size_t k = static_cast<size_t>(y / band);
        EXPECT_EQ(At(50, y), steps[mode == 3 ? k : steps.size() - 1 - k])
            << "mode " << mode << ", bands of " << band << ", row " << y;
      }
    }
  }
}

TEST_F(KxButtonsDrawingTest, CaptionAndPictureAreLaidOutByTheirAlignments) {
  const QFont font = platform::Font::FromLogFont({.height = -12,
                                                  .weight = Button().Font().weight(),
                                                  .face_name = quorvant::testing::TestFontFamily()})
                         .QtFont();
  const QFontMetrics metrics(font);
  Button().resize(100, 30);
  Button().SetPicture(platform::Picture::FromBitmap(KeyedPicture(16, 16)));
  Button().SetPictureAlign(0);
  Button().SetCaptionAlign(0);
  Button().SetCaption("Go");
  EXPECT_EQ(Button().PictureRect(), (Rect{4, 7, 20, 23}));
  EXPECT_EQ(Button().CaptionRect().left, 24);

  Button().SetPicture({});
  Button().SetCaptionAlign(2);
  const int width = metrics.horizontalAdvance("Go");
  EXPECT_EQ(Button().CaptionRect().left, (100 - width) / 2);
  EXPECT_EQ(Button().CaptionRect().right, (100 - width) / 2 + width);

  Button().resize(100, 60);
  Button().SetPicture(platform::Picture::FromBitmap(KeyedPicture(16, 16)));
  Button().SetPictureSize(1);  // 24 pixels
  Button().SetPictureAlign(4);
  const int line = metrics.height();
  const int top = (60 - (line + 24)) / 2;
  EXPECT_EQ(Button().PictureRect().top, top);
  EXPECT_EQ(Button().CaptionRect().top, top + 2 + 24);

  Button().SetPictureAlign(0);
  Button().SetPicture({});
  Button().SetCaption("One||Two");
  EXPECT_EQ(Button().CaptionRect().Height(), 2 * line);

  Button().SetButtonShape(6);
  Button().SetPicture(platform::Picture::FromBitmap(KeyedPicture(16, 16)));
  Button().SetPictureSize(3);
  EXPECT_EQ(Button().PictureRect(), (Rect{1, 1, 99, 59}));
}

// Every word of a caption shows: within its rectangle the face holds what the same text drawn
// alone on one line there gives, whatever the font, its size and weight, and the look. A caption
// is measured and drawn by one layout, so a line that fitted when measured is never broken when
// drawn.
TEST(KxButtonsCaptionTest, EveryWordOfACaptionShows) {
  HostedButton hosted;
  kxButtons_H& b = Started(hosted, "");
  b.resize(220, 40);
  b.SetForeColor(kBlack);
  hosted.Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&hosted.Form()));
  QCursor::setPos(hosted.Form().mapToGlobal(QPoint(300, 190)));
  const QStringList captions{"1: red->blue", "Save Open", "Page Down", "Num Lock",
                             "F1 F2",        "ab cd",     "Key A",     "Tab ->|"};
  const QStringList families{quorvant::testing::TestFontFamily(), "DejaVu Serif",
                             "DejaVu Sans Mono"};
  for (const int look : {0, 2}) {
    b.SetButtonStyle(look);
    for (const QString& family : families) {
      for (const double points : {6.0, 7.5, 8.25, 9.0, 10.5, 12.0}) {
        for (const int weight : {QFont::Normal, QFont::Bold}) {
          QFont font(family);
          font.setPointSizeF(points);
          font.setWeight(static_cast<QFont::Weight>(weight));
          b.SetFont(font);
          const platform::Font drawn = platform::Font::FromLogFont(
              {.height = -static_cast<int32_t>(std::lround(points * 20 / 15)),
               .weight = weight,
               .face_name = family});
          for (const QString& caption : captions) {
            b.SetCaption(caption);
            const QImage face = b.hDC().SelectedBitmap().ToImage();
            const Rect box = b.CaptionRect();
            // The face under the caption is each row's colour left of it.
            QImage expected = face;
            for (int y = box.top; y < box.bottom; ++y) {
              for (int x = box.left; x < box.right; ++x) {
                expected.setPixel(x, y, face.pixel(box.left - 1, y));
              }
            }
            platform::DeviceContext dc = platform::DeviceContext::CreateMemory();
            dc.Select(platform::Bitmap::FromImage(expected));
            dc.Select(drawn);
            dc.SetBkMode(platform::BackgroundMode::kTransparent);
            dc.SetTextColor(kBlack);
            Rect line = box;
            platform::DrawText(dc, caption, line, platform::kDtCenter);
            EXPECT_EQ(dc.SelectedBitmap().ToImage(), face)
                << "look " << look << ", " << family.toStdString() << " " << points
                << " pt, weight " << weight << ": " << caption.toStdString();
          }
        }
      }
    }
  }
}

// A picture of 20 by 10 pixels: the left half white (the key) with a near-white column, the right
// half `right`.
QImage HalfPicture(QColor right) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.fillRect(10, 0, 10, 10, right);
  painter.end();
  for (int y = 0; y < 10; ++y) {
    image.setPixel(3, y, qRgb(252, 253, 255));
  }
  return image;
}

// The picture is drawn over the face through its key colour, stretched to (3, 3, 97, 37) at the
// largest size but one: x = 20 takes the near-white source column 3, x = 70 the right half.
TEST_F(KxButtonsDrawingTest, PicturesShowTheFaceThroughTheirKeyAndGreyWhenDisabled) {
  Button().SetButtonStyle(5);  // no rings at rest
  Button().SetBackColor(0x000000);
  Button().SetGradientColor(0xFF0000);
  Button().SetGradientMode(1);
  Button().SetPictureSize(3);
  const std::vector<ColorRef> bands = GradientSteps(100, 0x000000, 0xFF0000);
  struct Case {
    bool enabled;
    QColor right;
    ColorRef shown;
  };
  for (const Case& c :
       {Case{true, QColor(200, 30, 30), Rgb(200, 30, 30)}, Case{false, QColor(0, 0, 0), kGrey}}) {
    Button().SetEnabled(c.enabled);
    Button().SetPicture(platform::Picture::FromBitmap(HalfPicture(c.right)));
    ASSERT_EQ(Button().PictureRect(), (Rect{3, 3, 97, 37}));
    EXPECT_EQ(At(20, 20), bands[20]) << c.enabled;
    EXPECT_EQ(At(70, 20), c.shown) << c.enabled;
    EXPECT_EQ(At(70, 2), bands[70]) << c.enabled;
  }

  // A picture loaded into the live button is drawn, not the scaled copy of the one before.
  Button().SetEnabled(true);
  Button().SetPictureSize(0);
  Button().SetPicture(platform::Picture::FromBitmap(HalfPicture(QColor(200, 30, 30))));
  ASSERT_EQ(Button().PictureRect(), (Rect{4, 12, 20, 28}));
  EXPECT_EQ(At(16, 20), Rgb(200, 30, 30));
  platform::PropertyBag bag;
  Button().WriteProperties(bag);
  bag.WriteProperty("Image", QVariant::fromValue(
                                 platform::Picture::FromBitmap(HalfPicture(QColor(30, 200, 30)))));
  ASSERT_FALSE(Button().ReadProperties(bag).has_value());
  EXPECT_EQ(At(16, 20), Rgb(30, 200, 30));
}

// The caption's text passes, each drawn by the layer at its offset from the caption's rectangle
// and in its colour on the face: pressed moves it one pixel down, and right on shapes 0 to 3;
// engraved adds the lighter copy up-left and the darker one down-right; a disabled command button
// shows white text one pixel down-right behind grey text.
TEST_F(KxButtonsDrawingTest, CaptionPassesTakeTheirOffsetsAndColours) {
  hosted_.Form().hide();
  constexpr ColorRef kFore = Rgb(20, 40, 160);
  struct Pass {
    int dx;
    int dy;
    ColorRef colour;
  };
  enum class State { kRest, kPressed, kDisabled };
  struct Case {
    int shape;
    State state;
    int caption_style;
    ColorRef face;
    std::vector<Pass> passes;
  };
  const std::vector<Case> cases{
      {0, State::kRest, 0, kBack, {{0, 0, kFore}}},
      {0, State::kPressed, 0, kBack, {{1, 1, kFore}}},
      {4, State::kPressed, 0, kBack, {{0, 1, kFore}}},
      {0, State::kRest, 2, kGrey, {{-1, 0, 0xA8A8A8}, {1, 2, 0x585858}, {0, 1, kFore}}},
      {0, State::kDisabled, 0, kBack, {{1, 1, kWhite}, {0, 0, kGrey}}},
  };
  const platform::Font font =
      platform::Font::FromLogFont({.height = -12,
                                   .weight = Button().Font().weight(),
                                   .face_name = quorvant::testing::TestFontFamily()});
  for (const Case& c : cases) {
    HostedButton fresh;
    kxButtons_H& b = Started(fresh, "Go");
    b.SetBackColor(c.face);
    b.SetForeColor(kFore);
    b.SetCaptionStyle(c.caption_style);
    b.SetButtonShape(c.shape);
    b.SetEnabled(c.state != State::kDisabled);
    fresh.Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh.Form()));
    QCursor::setPos(fresh.Form().mapToGlobal(QPoint(300, 190)));
    if (c.state == State::kPressed) {
      QTest::mouseMove(&b, QPoint(50, 20));
      QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(50, 20));
    }
    platform::DeviceContext expected = platform::DeviceContext::CreateMemory();
    expected.Select(platform::Bitmap::Colour(100, 40));
    expected.Select(platform::Brush::Solid(c.face));
    platform::BitBlt(expected, 0, 0, 100, 40, nullptr, 0, 0, platform::kPatCopy);
    expected.Select(font);
    expected.SetBkMode(platform::BackgroundMode::kTransparent);
    const Rect caption = b.CaptionRect();
    for (const Pass& pass : c.passes) {
      expected.SetTextColor(pass.colour);
      Rect rect{caption.left + pass.dx, caption.top + pass.dy, caption.right + pass.dx,
                caption.bottom + pass.dy};
      platform::DrawText(expected, "Go", rect, platform::kDtCenter | platform::kDtWordBreak);
    }
    int differing = 0;
    for (int y = std::max(caption.top - 3, 4); y < std::min(caption.bottom + 3, 36); ++y) {
      for (int x = caption.left - 3; x < caption.right + 3; ++x) {
        differing += b.hDC().GetPixel(x, y) != expected.GetPixel(x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0) << "shape " << c.shape << " state " << static_cast<int>(c.state)
                            << " caption style " << c.caption_style;
    if (c.state == State::kPressed) {
      QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(50, 20));
    }
  }
}

// A hovered picture shape is outlined along its window's edge in the hover face colour, but not
// when that colour is the back colour.
TEST_F(KxButtonsDrawingTest, AHoveredPictureShapeIsOutlinedInTheHoverFace) {
  ASSERT_NO_FATAL_FAILURE(CutToADisc(QSize(40, 20)));
  const auto shape = Shape();
  std::set<std::pair<int, int>> edge;
  for (const auto& [x, y] : shape) {
    if (!shape.count({x - 1, y}) || !shape.count({x + 1, y}) || !shape.count({x, y - 1}) ||
        !shape.count({x, y + 1})) {
      edge.emplace(x, y);
    }
  }
  ASSERT_FALSE(edge.empty());
  Button().SetHoverBackColor(kHoverBack);
  QTest::mouseMove(&Button(), QPoint(20, 10));
  ASSERT_TRUE(Button().Hovering());
  for (const auto& [x, y] : edge) {
    ASSERT_EQ(At(x, y), kHoverBack) << x << "," << y;
  }
  EXPECT_EQ(At(20, 10), Rgb(200, 30, 30));
  QCursor::setPos(hosted_.Form().mapToGlobal(QPoint(300, 190)));
  ASSERT_TRUE(WaitFor([this] { return !Button().Hovering(); }));

  // With the hover face the back colour, hovering draws the face as it is at rest: no outline.
  Button().SetHoverBackColor(kBack);
  const QImage rest = Button().hDC().SelectedBitmap().ToImage();
  QTest::mouseMove(&Button(), QPoint(20, 10));
  ASSERT_TRUE(Button().Hovering());
  EXPECT_EQ(Button().hDC().SelectedBitmap().ToImage(), rest);
  QCursor::setPos(hosted_.Form().mapToGlobal(QPoint(300, 190)));
  ASSERT_TRUE(WaitFor([this] { return !Button().Hovering(); }));
}

// A picture shape paints every pixel of its window's shape: the pixels at the outline's diagonal
// steps, which the one-pixel frame misses and the face inside the inset region misses too, take
// the frame's colour as the rest of the ring does. Nothing here is black but a new bitmap.
TEST_F(KxButtonsDrawingTest, APictureShapeLeavesNoPixelOfItsShapeUnpainted) {
  ASSERT_NO_FATAL_FAILURE(CutToADisc(QSize(40, 30)));
  Button().SetMode(1);
  for (const bool latched : {false, true}) {
    Button().SetValue(latched);
    int black = 0;
    for (const auto& [x, y] : Shape()) {
      black += At(x, y) == kBlack ? 1 : 0;
    }
    EXPECT_EQ(black, 0) << (latched ? "latched" : "at rest");
  }
}

TEST_F(KxButtonsDrawingTest, TheDottedFocusBoxRunsFourPixelsInside) {
  hosted_.host.SetDisplayAsDefault(true);
  const ColorRef face = At(50, 20);
  EXPECT_EQ(At(4, 4), face ^ 0xFFFFFF);
  EXPECT_EQ(At(5, 4), face);
  EXPECT_EQ(At(95, 35), face ^ 0xFFFFFF);
  EXPECT_EQ(At(3, 4), At(3, 20));
}

TEST_F(KxButtonsDrawingTest, RedrawsThatMustNotDrawLeaveTheSurface) {
  Button().SetBackColor(Rgb(1, 2, 3));
  Button().DelayDrawing(true);
  Button().SetBackColor(Rgb(4, 5, 6));
  EXPECT_EQ(At(50, 20), Rgb(1, 2, 3));
  Button().DelayDrawing(false);
  EXPECT_EQ(At(50, 20), Rgb(4, 5, 6));

  platform::PropertyBag bag;
  Button().WriteProperties(bag);
  bag.WriteProperty("BackStyle", 9);
  bag.WriteProperty("cBack", static_cast<qint32>(Rgb(7, 8, 9)));
  ASSERT_FALSE(Button().ReadProperties(bag).has_value());
  const ColorRef shown = At(50, 20);
  Button().Refresh();
  EXPECT_EQ(At(50, 20), shown);
  EXPECT_NE(At(50, 20), Rgb(7, 8, 9));
}

// A size change while drawing is delayed is taken up when drawing resumes: the window's shape, the
// caption's place and the edges then follow the new size, as on a button of that size from the
// start, whether the button was shown before or gets its first size under the delay.
TEST(KxButtonsDelayTest, ASizeChangedWhileDrawingIsDelayedIsTakenUpWhenItResumes) {
  struct Case {
    const char* name;
    bool shown_before;
    int shape;
  };
  const Case cases[] = {
      {.name = "resized", .shown_before = true, .shape = 0},
      {.name = "slanted, resized", .shown_before = true, .shape = 1},
      {.name = "elliptic, resized", .shown_before = true, .shape = 4},
      {.name = "first sized", .shown_before = false, .shape = 0},
  };
  const auto set_up = [](HostedButton& hosted, int shape) {
    Started(hosted, "Key A").SetButtonShape(shape);
  };
  const auto shown = [](HostedButton& hosted) {
    hosted.Form().show();
    return QTest::qWaitForWindowExposed(&hosted.Form());
  };
  const QSize size(160, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostedButton delayed;
    set_up(delayed, c.shape);
    kxButtons_H& b = *delayed.button;
    if (c.shown_before) {
      ASSERT_TRUE(shown(delayed));
      b.DelayDrawing(true);
      b.resize(size);
    } else {
      b.DelayDrawing(true);
      b.resize(size);
      ASSERT_TRUE(shown(delayed));
    }
    b.DelayDrawing(false);

    HostedButton fresh;
    set_up(fresh, c.shape);
    fresh.button->resize(b.size());
    ASSERT_TRUE(shown(fresh));
    EXPECT_EQ(b.mask(), fresh.button->mask());
    EXPECT_EQ(b.CaptionRect(), fresh.button->CaptionRect());
    EXPECT_EQ(b.hDC().SelectedBitmap().ToImage(), fresh.button->hDC().SelectedBitmap().ToImage());
  }
}

TEST_F(KxButtonsDrawingTest, CustomClickMovesAPressedCommandButtonAndBack) {
  const QPoint home = Button().pos();
  Button().SetCustomClick(4);
  Press();
  EXPECT_EQ(Button().pos(), home + QPoint(1, 1));
  QTest::mouseRelease(&Button(), Qt::LeftButton, {}, QPoint(49, 19));
  EXPECT_EQ(Button().pos(), home);

  Button().SetMode(1);
  Press();
  EXPECT_EQ(Button().pos(), home);
  QTest::mouseRelease(&Button(), Qt::LeftButton, {}, QPoint(50, 20));
}

// Values that loading lets in outside their ranges, and sizes from nothing to huge, draw safely.
TEST_F(KxButtonsDrawingTest, OddStoredValuesAndSizesDrawSafely) {
  platform::PropertyBag bag;
  Button().SetCaption("A caption far wider than any face can hold");
  Button().SetPicture(platform::Picture::FromBitmap(KeyedPicture(3000, 2000)));
  Button().WriteProperties(bag);
  bag.WriteProperty("CustomClick", 99);
  bag.WriteProperty("Shape", 42);
  bag.WriteProperty("CapAlign", 5);
  bag.WriteProperty("ImgAlign", -1);
  bag.WriteProperty("ImgSize", QVariant::fromValue<qint16>(30000));
  bag.WriteProperty("Gradient", 17);
  ASSERT_FALSE(Button().ReadProperties(bag).has_value());
  for (const QSize size :
       {QSize(0, 0), QSize(1, 1), QSize(3, 2), QSize(9000, 30), QSize(100, 40)}) {
    Button().resize(size);
    Press();
    QTest::mouseRelease(&Button(), Qt::LeftButton, {}, QPoint(1, 1));
    Button().Refresh();
  }
  for (int shape = 0; shape <= 8; ++shape) {
    for (const QImage& picture : {KeyedPicture(1, 1), QImage(5, 5, QImage::Format_RGB32)}) {
      Button().SetPicture(platform::Picture::FromBitmap(picture));
      Button().SetButtonShape(shape);
      Button().Refresh();
    }
  }
  EXPECT_LE(Button().hDC().SelectedBitmap().Width(), std::max(1, Button().width()));
}

}  // namespace
}  // namespace dravost
