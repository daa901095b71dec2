#include "platform/drawing/device_context.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/icons.h"
#include "platform/drawing/tests/surfaces.h"

namespace {

using platform::Bitmap;
using platform::Brush;
using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::testing::MakeSurface;
using platform::testing::PixelsOf;
using platform::testing::RectPixels;

TEST(DeviceContextTest, ANewSurfaceHoldsTheStockObjectsAndSelectingHandsBackTheOneReplaced) {
  DeviceContext dc = DeviceContext::CreateMemory();
  EXPECT_TRUE(dc.SelectedBitmap().IsMonochrome());
  EXPECT_EQ(dc.SelectedBitmap().Width(), 1);
  EXPECT_EQ(dc.SelectedBrush().Color(), 0xFFFFFFu);
  EXPECT_EQ(dc.SelectedPen().Color(), 0x000000u);
  EXPECT_EQ(dc.TextColor(), 0x000000u);
  EXPECT_EQ(dc.BkColor(), 0xFFFFFFu);
  EXPECT_EQ(dc.BkMode(), platform::BackgroundMode::kOpaque);
  EXPECT_FALSE(dc.ClipRegion().has_value());

  const Bitmap stock = dc.SelectedBitmap();
  const Bitmap face = Bitmap::Colour(20, 10);
  EXPECT_EQ(dc.Select(face), stock);
  EXPECT_EQ(dc.Select(stock), face);
  EXPECT_EQ(dc.Select(Brush::Solid(0x123456)).Color(), 0xFFFFFFu);
  EXPECT_EQ(dc.Select(Brush::Solid(0x654321)).Color(), 0x123456u);
  EXPECT_EQ(dc.Select(Pen::Make(PenStyle::kDot, 1, 0xFF)).Color(), 0u);
  EXPECT_EQ(dc.SetTextColor(0xABCDEF), 0u);
  EXPECT_EQ(dc.SetBkMode(platform::BackgroundMode::kTransparent),
            platform::BackgroundMode::kOpaque);

  // Null objects are refused and change nothing.
  EXPECT_TRUE(dc.Select(Bitmap()).IsNull());
  EXPECT_TRUE(dc.Select(Brush()).IsNull());
  EXPECT_EQ(dc.SelectedBitmap(), stock);
  EXPECT_EQ(dc.SelectedBrush().Color(), 0x654321u);
}

TEST(DeviceContextTest, TheMissingSurfaceRefusesEverything) {
  DeviceContext dc;
  EXPECT_TRUE(dc.IsNull());
  EXPECT_TRUE(dc.Select(Bitmap::Colour(4, 4)).IsNull());
  EXPECT_TRUE(dc.SelectedBitmap().IsNull());
  EXPECT_EQ(dc.GetPixel(0, 0), platform::kClrInvalid);
  EXPECT_EQ(dc.SetPixel(0, 0, 0), platform::kClrInvalid);
}

TEST(DeviceContextTest, PixelReadsOutsideTheBitmapAreInvalid) {
  DeviceContext dc = MakeSurface(3, 2, 0x010203);
  EXPECT_EQ(dc.GetPixel(2, 1), 0x010203u);
  for (const auto& [x, y] :
       {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
    EXPECT_EQ(dc.GetPixel(x, y), platform::kClrInvalid);
    EXPECT_EQ(dc.SetPixel(x, y, 0), platform::kClrInvalid);
  }
  EXPECT_EQ(dc.SetPixel(1, 1, 0xFEDCBA), 0xFEDCBAu);
  EXPECT_EQ(dc.GetPixel(1, 1), 0xFEDCBAu);
}

TEST(DeviceContextTest, BitmapSizesAreBounded) {
  EXPECT_TRUE(Bitmap::Colour(0, 5).IsNull());
  EXPECT_TRUE(Bitmap::Colour(5, -1).IsNull());
  EXPECT_TRUE(Bitmap::Colour(platform::kMaxBitmapSide + 1, 1).IsNull());
  EXPECT_FALSE(platform::IsAllowedBitmapSize(platform::kMaxBitmapSide, platform::kMaxBitmapSide));
  EXPECT_TRUE(platform::IsAllowedBitmapSize(platform::kMaxBitmapSide, 2048));
  EXPECT_TRUE(Bitmap::FromImage(QImage()).IsNull());
  const Bitmap small = Bitmap::Colour(2, 3);
  EXPECT_EQ(small.Width(), 2);
  EXPECT_EQ(small.Height(), 3);
  EXPECT_FALSE(small.IsMonochrome());
  EXPECT_EQ(PixelsOf(MakeSurface(2, 3, 0), 0).size(), 6u);
}

TEST(DeviceContextTest, ScaledCopiesTakeTheNearestPixel) {
  DeviceContext dc = MakeSurface(4, 2, 0);
  for (int x = 0; x < 4; ++x) {
    dc.SetPixel(x, 0, static_cast<platform::ColorRef>(x + 1));
    dc.SetPixel(x, 1, static_cast<platform::ColorRef>(x + 10));
  }
  const Bitmap copy = platform::ScaledCopy(dc.SelectedBitmap(), 6, 5);
  ASSERT_FALSE(copy.IsNull());
  const QImage image = copy.ToImage();
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(platform::FromQRgb(image.pixel(x, y)),
                dc.GetPixel((2 * x + 1) * 4 / 12, (2 * y + 1) * 2 / 10));
    }
  }
  EXPECT_EQ(platform::ScaledCopy(dc.SelectedBitmap(), 0, 0).Width(), 4);
  EXPECT_TRUE(platform::ScaledCopy(dc.SelectedBitmap(), -1, 3).IsNull());
  EXPECT_TRUE(platform::ScaledCopy(Bitmap(), 3, 3).IsNull());
  EXPECT_TRUE(platform::ScaledCopy(dc.SelectedBitmap(), 100000, 100000).IsNull());
}

TEST(DeviceContextTest, IconsAreStretchedThroughTheirTransparency) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      picture.setPixel(x, y, qRgb(255, 0, 0));
    }
  }
  const QIcon icon(QPixmap::fromImage(picture));
  DeviceContext dc = MakeSurface(12, 12, 0x00FF00);
  platform::DrawIconEx(dc, 2, 2, icon, 8, 8);
  EXPECT_EQ(PixelsOf(dc, 0x0000FF), RectPixels(2, 2, 6, 6));
  EXPECT_EQ(PixelsOf(dc, 0x00FF00).size(), 144u - 16u);

  DeviceContext mono = MakeSurface(12, 12, 0xFFFFFF, true);
  platform::DrawIconEx(mono, 0, 0, icon, 12, 12);
  EXPECT_EQ(PixelsOf(mono, 0x000000), RectPixels(0, 0, 6, 6));
  platform::DrawIconEx(dc, 0, 0, QIcon(), 4, 4);
  platform::DrawIconEx(dc, 0, 0, icon, 0, 4);
}

}  // namespace
