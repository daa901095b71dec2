#include "platform/drawing/focus_rect.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/drawing/device_context.h"
#include "platform/drawing/region.h"
#include "platform/drawing/tests/surfaces.h"

namespace {

using platform::DeviceContext;
using platform::Rect;
using platform::testing::MakeSurface;

TEST(FocusRectTest, InvertsEveryOtherFramePixelAndTakesItselfAwayWhenDrawnTwice) {
  std::mt19937 random(3);
  for (const Rect& rect : {Rect{2, 3, 15, 11}, Rect{4, 4, 5, 10}, Rect{1, 6, 12, 7},
                           Rect{-2, -2, 20, 20}, Rect{0, 0, 16, 12}}) {
    DeviceContext dc = MakeSurface(16, 12, 0);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        dc.SetPixel(x, y, random() & 0xFFFFFF);
      }
    }
    const QImage before = dc.SelectedBitmap().ToImage();
    platform::DrawFocusRect(dc, rect);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        const bool on_frame = inside && (x == rect.left || x == rect.right - 1 || y == rect.top ||
                                         y == rect.bottom - 1);
        const platform::ColorRef was = platform::FromQRgb(before.pixel(x, y));
        const platform::ColorRef expected = on_frame && (x + y) % 2 == 0 ? was ^ 0xFFFFFF : was;
        ASSERT_EQ(dc.GetPixel(x, y), expected)
            << rect.left << "," << rect.top << " " << x << "," << y;
      }
    }
    platform::DrawFocusRect(dc, rect);
    EXPECT_EQ(dc.SelectedBitmap().ToImage(), before);
  }
}

TEST(FocusRectTest, KeepsInsideTheClipAndDrawsNothingWithoutArea) {
  DeviceContext dc = MakeSurface(10, 10, 0);
  dc.SelectClipRegion(platform::Region::Rectangle({0, 0, 10, 5}));
  platform::DrawFocusRect(dc, {0, 0, 10, 10});
  dc.RemoveClipRegion();
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(dc.GetPixel(x, 9), 0u);
  }
  EXPECT_EQ(dc.GetPixel(0, 0), 0xFFFFFFu);
  DeviceContext untouched = MakeSurface(10, 10, 0);
  platform::DrawFocusRect(untouched, {5, 5, 5, 9});
  platform::DrawFocusRect(untouched, {5, 5, 2, 2});
  EXPECT_EQ(platform::testing::PixelsOf(untouched, 0).size(), 100u);
}

}  // namespace
