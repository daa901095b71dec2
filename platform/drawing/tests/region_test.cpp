#include "platform/drawing/region.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <cstdint>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/tests/surfaces.h"

namespace {

using platform::Brush;
using platform::DeviceContext;
using platform::Rect;
using platform::Region;
using platform::testing::Intersect;
using platform::testing::MakeSurface;
using platform::testing::PixelSet;
using platform::testing::PixelsOf;
using platform::testing::RectPixels;

constexpr platform::ColorRef kPaper = 0x000000;
constexpr platform::ColorRef kInk = 0x00FFFF;

PixelSet PixelsOf(const Region& region) {
  PixelSet pixels;
  for (const QRect& rect : region.Pixels()) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        pixels.emplace(x, y);
      }
    }
  }
  return pixels;
}

// The pixels whose centre lies in or on the ellipse touching the box, by the centre's distance.
PixelSet ExpectedEllipse(const Rect& box) {
  PixelSet pixels;
  const double cx = (box.left + box.right) / 2.0;
  const double cy = (box.top + box.bottom) / 2.0;
  const double a = box.Width() / 2.0;
  const double b = box.Height() / 2.0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double u = (x + 0.5 - cx) / a;
      const double v = (y + 0.5 - cy) / b;
      if (u * u + v * v <= 1.0 + 1e-12) {
        pixels.emplace(x, y);
      }
    }
  }
  return pixels;
}

// The winding number of the point (px, py) about the closed polygon.
int Winding(const std::vector<QPoint>& polygon, double px, double py) {
  int winding = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const QPoint a = polygon[i];
    const QPoint b = polygon[(i + 1) % polygon.size()];
    const double side = (b.x() - a.x()) * (py - a.y()) - (px - a.x()) * (b.y() - a.y());
    if (a.y() <= py && b.y() > py && side > 0) {
      ++winding;
    } else if (a.y() > py && b.y() <= py && side < 0) {
      --winding;
    }
  }
  return winding;
}

TEST(RegionTest, EllipsesHoldThePixelsWhoseCentreIsInsideAndAreSymmetric) {
  for (const Rect& box :
       {Rect{0, 0, 20, 12}, Rect{0, 0, 21, 13}, Rect{3, 2, 10, 30}, Rect{-4, -3, 5, 4},
        Rect{0, 0, 1, 1}, Rect{0, 0, 2, 9}, Rect{0, 0, 64, 64}}) {
    const PixelSet pixels = PixelsOf(Region::Ellipse(box));
    EXPECT_EQ(pixels, ExpectedEllipse(box)) << box.left << "," << box.top << "," << box.right;
    for (const auto& [x, y] : pixels) {
      EXPECT_TRUE(pixels.count({box.left + box.right - 1 - x, y}));
      EXPECT_TRUE(pixels.count({x, box.top + box.bottom - 1 - y}));
    }
  }
  EXPECT_TRUE(Region::Ellipse({5, 5, 5, 9}).IsEmpty());
  EXPECT_TRUE(Region::Ellipse({0, 0, platform::kMaxBitmapSide + 1, 4}).IsEmpty());
}

TEST(RegionTest, PolygonsHoldThePixelsWhoseCentreHasAWindingNumber) {
  const std::vector<std::vector<QPoint>> polygons = {
      {{0, 0}, {0, 21}, {31, 21}, {31, 0}},             // the button's rectangle
      {{0, 0}, {21, 21}, {41, 21}, {41, 0}},            // slanted left side
      {{0, 0}, {0, 21}, {41, 21}, {20, 0}},             // slanted right side
      {{2, 3}, {30, 9}, {11, 27}},                      // a triangle
      {{15, 1}, {22, 28}, {1, 10}, {29, 10}, {8, 28}},  // a star: its middle winds twice
      {{1, 1}, {10, 1}, {10, 10}, {1, 10}, {1, 1}, {5, 5}},
  };
  for (const auto& polygon : polygons) {
    PixelSet expected;
    for (int y = -2; y < 32; ++y) {
      for (int x = -2; x < 45; ++x) {
        if (Winding(polygon, x + 0.5, y + 0.5) != 0) {
          expected.emplace(x, y);
        }
      }
    }
    EXPECT_EQ(PixelsOf(Region::Polygon(polygon)), expected) << polygon.size();
  }
}

TEST(RegionTest, PolygonsSharingAnEdgeShareNoPixelAndLeaveNoGap) {
  // A parallelogram cut along its diagonal edge into two triangles.
  const Region left = Region::Polygon(std::vector<QPoint>{{0, 0}, {0, 20}, {13, 20}});
  const Region right = Region::Polygon(std::vector<QPoint>{{0, 0}, {13, 20}, {13, 0}});
  const PixelSet a = PixelsOf(left);
  const PixelSet b = PixelsOf(right);
  EXPECT_TRUE(Intersect(a, b).empty());
  PixelSet both = a;
  both.insert(b.begin(), b.end());
  EXPECT_EQ(both, RectPixels(0, 0, 13, 20));
}

TEST(RegionTest, DifferenceOffsetAndBox) {
  const Region whole = Region::Rectangle({0, 0, 10, 8});
  Region cut = whole.Difference(Region::Rectangle({0, 0, 1, 1}))
                   .Difference(Region::Rectangle({9, 7, 10, 8}));
  EXPECT_EQ(PixelsOf(cut).size(), 78u);
  EXPECT_FALSE(cut.Contains(0, 0));
  EXPECT_EQ(cut.Box(), (Rect{0, 0, 10, 8}));
  Region copy = cut;
  copy.Offset(3, -2);
  EXPECT_EQ(copy.Box(), (Rect{3, -2, 13, 6}));
  EXPECT_TRUE(copy.Contains(4, -2));
  EXPECT_FALSE(copy.Contains(3, -2));
  EXPECT_EQ(cut.Box(), (Rect{0, 0, 10, 8}));
  EXPECT_EQ(Region().Box(), (Rect{0, 0, 0, 0}));
  EXPECT_TRUE(Region::Rectangle({4, 4, 4, 9}).IsEmpty());
}

// A scan's runs in order and the same runs shuffled, touching and overlapping give one region,
// equal to the one the rectangles make one by one.
TEST(RegionTest, RunsMakeTheRegionOfTheirPixelsInAnyOrder) {
  const std::vector<Rect> scan{
      {0, 0, 3, 1}, {5, 0, 6, 1}, {0, 1, 3, 2}, {5, 1, 6, 2}, {1, 3, 4, 4}};
  Region joined;
  for (const Rect& run : scan) {
    joined = Region::Rectangle({-100, -100, 100, 100})
                 .Difference(Region::Rectangle({-100, -100, 100, 100})
                                 .Difference(joined)
                                 .Difference(Region::Rectangle(run)));
  }
  EXPECT_EQ(Region::FromRuns(scan), joined);
  const std::vector<Rect> shuffled{{1, 3, 4, 4}, {5, 1, 6, 2}, {0, 0, 2, 1}, {2, 0, 3, 1},
                                   {5, 0, 6, 1}, {0, 1, 3, 2}, {1, 1, 2, 2}};
  EXPECT_EQ(Region::FromRuns(shuffled), joined);
  EXPECT_EQ(PixelsOf(Region::FromRuns(scan)).size(), 11u);
  EXPECT_TRUE(Region::FromRuns({}).IsEmpty());
}

TEST(RegionTest, FrameRgnPaintsTheRegionsPixelsThatHaveAFourNeighbourOutside) {
  for (const Region& region :
       {Region::Ellipse({1, 1, 27, 19}), Region::Rectangle({2, 2, 20, 12}),
        Region::Polygon(std::vector<QPoint>{{0, 0}, {0, 19}, {28, 19}, {10, 0}}),
        Region::Rectangle({0, 0, 28, 20}).Difference(Region::Ellipse({6, 4, 20, 16}))}) {
    DeviceContext dc = MakeSurface(28, 20, kPaper);
    platform::FrameRgn(dc, region, Brush::Solid(kInk));
    PixelSet expected;
    for (const auto& [x, y] : PixelsOf(region)) {
      if (!region.Contains(x - 1, y) || !region.Contains(x + 1, y) || !region.Contains(x, y - 1) ||
          !region.Contains(x, y + 1)) {
        expected.emplace(x, y);
      }
    }
    EXPECT_EQ(PixelsOf(dc, kInk), expected);
  }
}

TEST(RegionTest, DrawingKeepsInsideTheClippingRegion) {
  const Region clip = Region::Ellipse({2, 2, 18, 14});
  DeviceContext dc = MakeSurface(20, 16, kPaper);
  dc.SelectClipRegion(clip);
  platform::FillRgn(dc, Region::Rectangle({0, 0, 20, 16}), Brush::Solid(kInk));
  EXPECT_EQ(PixelsOf(dc, kInk), PixelsOf(clip));
  EXPECT_EQ(dc.GetPixel(0, 0), platform::kClrInvalid);
  EXPECT_EQ(dc.SetPixel(0, 0, kInk), platform::kClrInvalid);
  EXPECT_EQ(dc.GetPixel(10, 8), kInk);

  dc.Select(Brush::Solid(0x0000FF));
  dc.Select(platform::Pen::Make(platform::PenStyle::kSolid, 1, 0x0000FF));
  platform::Rectangle(dc, 0, 0, 20, 16);
  EXPECT_EQ(PixelsOf(dc, 0x0000FF), PixelsOf(clip));

  dc.RemoveClipRegion();
  EXPECT_EQ(dc.GetPixel(0, 0), kPaper);
}

}  // namespace
