#include "platform/drawing/shapes.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/region.h"
#include "platform/drawing/tests/surfaces.h"

namespace {

using platform::Brush;
using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::testing::Intersect;
using platform::testing::MakeSurface;
using platform::testing::Minus;
using platform::testing::PixelSet;
using platform::testing::PixelsOf;
using platform::testing::RectPixels;

constexpr platform::ColorRef kPaper = 0x102030;
constexpr platform::ColorRef kInk = 0x0000FF;
constexpr platform::ColorRef kFill = 0x00FF00;

// The rule written independently: the pixel of each step lies on the nearest row (column) of the
// exact line, halves away from the start; the end point is left out.
PixelSet ExpectedLine(int x0, int y0, int x1, int y1) {
  PixelSet pixels;
  const int dx = x1 - x0;
  const int dy = y1 - y0;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < steps; ++i) {
    const auto offset = [&](int delta) {
      const double exact = static_cast<double>(i) * std::abs(delta) / steps;
      const int magnitude = static_cast<int>(std::floor(exact + 0.5));
      return delta < 0 ? -magnitude : magnitude;
    };
    pixels.emplace(x0 + offset(dx), y0 + offset(dy));
  }
  return pixels;
}

TEST(ShapesTest, LinesTakeTheNearestPixelOfEachStepAndLeaveOutTheirEnd) {
  const std::vector<std::vector<int>> lines = {
      {2, 3, 17, 3},  {17, 3, 2, 3},  {4, 1, 4, 18}, {4, 18, 4, 1}, {1, 1, 18, 18},
      {18, 1, 1, 18}, {2, 5, 17, 9},  {17, 9, 2, 5}, {3, 2, 8, 18}, {8, 18, 3, 2},
      {2, 12, 15, 4}, {15, 4, 2, 12}, {1, 2, 19, 3}, {5, 5, 5, 5},  {0, 0, 3, 1},
  };
  for (const auto& line : lines) {
    DeviceContext dc = MakeSurface(20, 20, kPaper);
    dc.Select(Pen::Make(PenStyle::kSolid, 1, kInk));
    dc.MoveTo(line[0], line[1]);
    platform::LineTo(dc, line[2], line[3]);
    EXPECT_EQ(PixelsOf(dc, kInk), ExpectedLine(line[0], line[1], line[2], line[3]))
        << line[0] << "," << line[1] << " to " << line[2] << "," << line[3];
    EXPECT_EQ(dc.CurrentPosition(), QPoint(line[2], line[3]));
  }
}

TEST(ShapesTest, PolylineStylesRunOnAcrossJointsThatArePaintedOnce) {
  // A dot pen paints three steps and skips three: the first segment's three pixels (the joint is
  // its end, so not among them) are painted, the second segment's three are the gap.
  DeviceContext dc = MakeSurface(12, 4, kPaper);
  dc.Select(Pen::Make(PenStyle::kDot, 1, kInk));
  dc.SetBkMode(platform::BackgroundMode::kTransparent);
  const std::vector<QPoint> points = {{1, 1}, {4, 1}, {7, 1}};
  platform::Polyline(dc, points);
  EXPECT_EQ(PixelsOf(dc, kInk), PixelSet({{1, 1}, {2, 1}, {3, 1}}));
}

TEST(ShapesTest, PenStylesPaintTheirPatternAndOpaqueModeFillsTheGaps) {
  struct Case {
    PenStyle style;
    int on;
    int period;
  };
  for (const Case& c :
       {Case{PenStyle::kDash, 18, 24}, Case{PenStyle::kDot, 3, 6}, Case{PenStyle::kSolid, 1, 1}}) {
    for (const auto mode :
         {platform::BackgroundMode::kTransparent, platform::BackgroundMode::kOpaque}) {
      DeviceContext dc = MakeSurface(60, 3, kPaper);
      dc.Select(Pen::Make(c.style, 1, kInk));
      dc.SetBkMode(mode);
      dc.SetBkColor(kFill);
      dc.MoveTo(0, 1);
      platform::LineTo(dc, 60, 1);
      PixelSet on;
      PixelSet off;
      for (int x = 0; x < 60; ++x) {
        (x % c.period < c.on ? on : off).emplace(x, 1);
      }
      EXPECT_EQ(PixelsOf(dc, kInk), on) << static_cast<int>(c.style);
      EXPECT_EQ(PixelsOf(dc, kFill), mode == platform::BackgroundMode::kOpaque ? off : PixelSet())
          << static_cast<int>(c.style);
    }
  }
}

TEST(ShapesTest, AWidePenPaintsASquareAroundEachPixelAndIsSolid) {
  DeviceContext dc = MakeSurface(10, 10, kPaper);
  dc.Select(Pen::Make(PenStyle::kDot, 3, kInk));
  dc.MoveTo(2, 5);
  platform::LineTo(dc, 6, 5);
  EXPECT_EQ(PixelsOf(dc, kInk), RectPixels(1, 4, 7, 7));
}

TEST(ShapesTest, RectangleFillsInsideAndFramesItsOutermostPixels) {
  struct Case {
    int left, top, right, bottom;
  };
  for (const Case& c : {Case{2, 3, 9, 8}, Case{0, 0, 12, 10}, Case{4, 4, 5, 9}, Case{3, 6, 9, 7},
                        Case{5, 5, 6, 6}, Case{-3, -2, 4, 5}, Case{6, 2, 6, 8}, Case{6, 8, 2, 2}}) {
    DeviceContext dc = MakeSurface(12, 10, kPaper);
    dc.Select(Brush::Solid(kFill));
    dc.Select(Pen::Make(PenStyle::kSolid, 1, kInk));
    platform::Rectangle(dc, c.left, c.top, c.right, c.bottom);
    const PixelSet surface = RectPixels(0, 0, 12, 10);
    const PixelSet whole = Intersect(RectPixels(c.left, c.top, c.right, c.bottom), surface);
    const PixelSet inside =
        Intersect(RectPixels(c.left + 1, c.top + 1, c.right - 1, c.bottom - 1), surface);
    EXPECT_EQ(PixelsOf(dc, kFill), inside) << c.left << "," << c.top << "," << c.right;
    EXPECT_EQ(PixelsOf(dc, kInk), Minus(whole, inside)) << c.left << "," << c.top << "," << c.right;
  }
}

TEST(ShapesTest, ADottedRectangleFrameRunsRoundTheBorder) {
  DeviceContext dc = MakeSurface(12, 10, kPaper);
  dc.Select(Brush::Solid(kFill));
  dc.Select(Pen::Make(PenStyle::kDot, 1, kInk));
  dc.SetBkMode(platform::BackgroundMode::kTransparent);
  platform::Rectangle(dc, 1, 1, 11, 9);
  // The closed path (1,1) (10,1) (10,8) (1,8) has 34 steps: dots on steps 0-2, 6-8, 12-14, ...
  const std::vector<QPoint> path = {{1, 1}, {10, 1}, {10, 8}, {1, 8}, {1, 1}};
  PixelSet expected;
  int step = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const int steps =
        std::max(std::abs(path[i + 1].x() - path[i].x()), std::abs(path[i + 1].y() - path[i].y()));
    const int dx = (path[i + 1].x() > path[i].x()) - (path[i + 1].x() < path[i].x());
    const int dy = (path[i + 1].y() > path[i].y()) - (path[i + 1].y() < path[i].y());
    for (int k = 0; k < steps; ++k, ++step) {
      if (step % 6 < 3) {
        expected.emplace(path[i].x() + k * dx, path[i].y() + k * dy);
      }
    }
  }
  EXPECT_EQ(PixelsOf(dc, kInk), expected);
  EXPECT_EQ(PixelsOf(dc, kFill), RectPixels(2, 2, 10, 8));
}

TEST(ShapesTest, ArcIsTheFrameOfTheEllipseRegionAndSymmetric) {
  for (const platform::Rect box :
       {platform::Rect{0, 0, 21, 13}, platform::Rect{2, 1, 18, 11}, platform::Rect{0, 0, 24, 24}}) {
    DeviceContext dc = MakeSurface(24, 24, kPaper);
    dc.Select(Pen::Make(PenStyle::kSolid, 1, kInk));
    platform::Arc(dc, box, QPoint(box.left, box.top));
    const PixelSet drawn = PixelsOf(dc, kInk);

    DeviceContext framed = MakeSurface(24, 24, kPaper);
    platform::FrameRgn(framed, platform::Region::Ellipse(box), Brush::Solid(kInk));
    EXPECT_EQ(drawn, PixelsOf(framed, kInk));
    for (const auto& [x, y] : drawn) {
      EXPECT_TRUE(drawn.count({box.left + box.right - 1 - x, y}));
      EXPECT_TRUE(drawn.count({x, box.top + box.bottom - 1 - y}));
    }
  }
}

TEST(ShapesTest, ADottedArcPaintsHalfItsOutlineInThreePixelDots) {
  const platform::Rect box{0, 0, 30, 20};
  DeviceContext dc = MakeSurface(30, 20, kPaper);
  dc.Select(Pen::Make(PenStyle::kDot, 1, kInk));
  dc.SetBkMode(platform::BackgroundMode::kTransparent);
  platform::Arc(dc, box, QPoint(0, 0));
  DeviceContext solid = MakeSurface(30, 20, kPaper);
  platform::Arc(solid, box, QPoint(0, 0));
  const size_t outline = PixelsOf(solid, 0x000000).size();
  const size_t dotted = PixelsOf(dc, kInk).size();
  EXPECT_EQ(dotted, outline / 6 * 3 + std::min<size_t>(outline % 6, 3));
}

TEST(ShapesTest, HugeCoordinatesAndTheMissingSurfaceAreHarmless) {
  DeviceContext dc = MakeSurface(8, 8, kPaper);
  dc.Select(Pen::Make(PenStyle::kSolid, 1, kInk));
  dc.MoveTo(INT_MIN, 3);
  platform::LineTo(dc, INT_MAX, 3);
  EXPECT_EQ(PixelsOf(dc, kInk), RectPixels(0, 3, 8, 4));
  platform::Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  platform::Arc(dc, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, QPoint(0, 0));

  DeviceContext missing;
  missing.MoveTo(0, 0);
  platform::LineTo(missing, 5, 5);
  platform::Rectangle(missing, 0, 0, 5, 5);
  platform::Arc(missing, {0, 0, 5, 5}, QPoint(0, 0));
  EXPECT_EQ(missing.GetPixel(1, 1), platform::kClrInvalid);
}

}  // namespace
