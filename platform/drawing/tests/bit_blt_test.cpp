#include "platform/drawing/bit_blt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/drawing/device_context.h"
#include "platform/drawing/raster_ops.h"
#include "platform/drawing/tests/surfaces.h"

namespace {

using platform::Brush;
using platform::ColorRef;
using platform::DeviceContext;
using platform::testing::MakeSurface;
using platform::testing::PixelSet;
using platform::testing::PixelsOf;

// A surface of random colours.
DeviceContext RandomSurface(int width, int height, std::mt19937& random) {
  DeviceContext dc = MakeSurface(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      dc.SetPixel(x, y, random() & 0xFFFFFF);
    }
  }
  return dc;
}

// The truth table read bit by bit: bit 4P + 2S + D of the table.
ColorRef ByTruthTable(uint8_t table, ColorRef p, ColorRef s, ColorRef d) {
  ColorRef result = 0;
  for (int bit = 0; bit < 24; ++bit) {
    const int index = (p >> bit & 1) << 2 | (s >> bit & 1) << 1 | (d >> bit & 1);
    result |= static_cast<ColorRef>(table >> index & 1) << bit;
  }
  return result;
}

TEST(BitBltTest, EveryTruthTableMixesPatternSourceAndDestinationBitByBit) {
  std::mt19937 random(15);
  const DeviceContext source = RandomSurface(8, 4, random);
  const DeviceContext before = RandomSurface(8, 4, random);
  const ColorRef pattern = 0x5A3CC3;
  for (int table = 0; table < 256; ++table) {
    DeviceContext dest = MakeSurface(8, 4, 0);
    platform::BitBlt(dest, 0, 0, 8, 4, &before, 0, 0, platform::kSrcCopy);
    dest.Select(Brush::Solid(pattern));
    platform::BitBlt(dest, 0, 0, 8, 4, &source, 0, 0, static_cast<uint32_t>(table) << 16);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(dest.GetPixel(x, y), ByTruthTable(static_cast<uint8_t>(table), pattern,
                                                    source.GetPixel(x, y), before.GetPixel(x, y)))
            << "table " << table << " at " << x << "," << y;
      }
    }
  }
}

TEST(BitBltTest, NamedOperationsAreTheirFormulas) {
  const ColorRef p = 0xF0F0F0;
  const ColorRef s = 0xCCCCCC;
  const ColorRef d = 0xAAAAAA;
  struct Case {
    uint32_t rop;
    ColorRef expected;
  };
  for (const Case& c :
       {Case{platform::kSrcCopy, s}, Case{platform::kSrcPaint, s | d},
        Case{platform::kSrcAnd, s & d}, Case{platform::kSrcInvert, s ^ d},
        Case{platform::kDsna, d & ~s & 0xFFFFFF}, Case{platform::kPsdpxax, ((d ^ p) & s) ^ p},
        Case{platform::kPatCopy, p}, Case{platform::kDstInvert, ~d & 0xFFFFFF},
        Case{platform::kBlackness, 0}, Case{platform::kWhiteness, 0xFFFFFF}}) {
    EXPECT_EQ(platform::ApplyRop(platform::RopTable(c.rop), p, s, d) & 0xFFFFFF, c.expected)
        << std::hex << c.rop;
  }
  EXPECT_FALSE(platform::RopUsesSource(platform::RopTable(platform::kPatCopy)));
  EXPECT_TRUE(platform::RopUsesPattern(platform::RopTable(platform::kPsdpxax)));
  EXPECT_FALSE(platform::RopUsesPattern(platform::RopTable(platform::kSrcAnd)));
  EXPECT_TRUE(platform::RopUsesDestination(platform::RopTable(platform::kSrcAnd)));
  EXPECT_FALSE(platform::RopUsesDestination(platform::RopTable(platform::kNotSrcCopy)));
}

TEST(BitBltTest, ColourAndMonochromeConvertThroughTextAndBackgroundColours) {
  const ColorRef key = 0x00FF00;
  DeviceContext colour = MakeSurface(4, 1, key);
  colour.SetPixel(1, 0, 0x123456);
  colour.SetPixel(3, 0, 0xFFFFFF);
  colour.SetBkColor(key);

  // Colour to monochrome: the source's background colour becomes white, all else black.
  DeviceContext mask = MakeSurface(4, 1, 0, true);
  platform::BitBlt(mask, 0, 0, 4, 1, &colour, 0, 0, platform::kSrcCopy);
  EXPECT_EQ(PixelsOf(mask, 0xFFFFFF), PixelSet({{0, 0}, {2, 0}}));
  EXPECT_EQ(PixelsOf(mask, 0x000000), PixelSet({{1, 0}, {3, 0}}));

  // Monochrome to colour: black becomes the destination's text colour, white its background.
  DeviceContext back = MakeSurface(4, 1, 0x777777);
  back.SetTextColor(0x0000FF);
  back.SetBkColor(0xFF0000);
  platform::BitBlt(back, 0, 0, 4, 1, &mask, 0, 0, platform::kSrcCopy);
  EXPECT_EQ(PixelsOf(back, 0xFF0000), PixelSet({{0, 0}, {2, 0}}));
  EXPECT_EQ(PixelsOf(back, 0x0000FF), PixelSet({{1, 0}, {3, 0}}));

  // A colour drawn on a monochrome surface is the nearer of black and white.
  EXPECT_EQ(mask.SetPixel(0, 0, 0x808080), 0xFFFFFFu);
  EXPECT_EQ(mask.SetPixel(0, 0, 0x7F7F80), 0x000000u);
}

TEST(BitBltTest, TheKeyColourMaskRecipeCopiesOnlyTheOpaquePixels) {
  // The transparent copy the button's pictures use: a mask from the key colour, the picture's key
  // pixels turned black (DSna), the background cut (SRCAND) and the picture laid in (SRCPAINT).
  const ColorRef key = 0xFFFFFF;
  DeviceContext picture = MakeSurface(3, 2, key);
  picture.SetPixel(0, 0, 0x0000FF);
  picture.SetPixel(2, 1, 0x00FF00);
  DeviceContext work = MakeSurface(3, 2, 0x404040);

  DeviceContext mask = MakeSurface(3, 2, 0, true);
  picture.SetBkColor(key);
  platform::BitBlt(mask, 0, 0, 3, 2, &picture, 0, 0, platform::kSrcCopy);
  picture.SetTextColor(0x000000);
  picture.SetBkColor(0xFFFFFF);
  platform::BitBlt(picture, 0, 0, 3, 2, &mask, 0, 0, platform::kDsna);
  platform::BitBlt(work, 0, 0, 3, 2, &mask, 0, 0, platform::kSrcAnd);
  platform::BitBlt(work, 0, 0, 3, 2, &picture, 0, 0, platform::kSrcPaint);

  EXPECT_EQ(work.GetPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(work.GetPixel(2, 1), 0x00FF00u);
  EXPECT_EQ(PixelsOf(work, 0x404040).size(), 4u);
}

// Sources of one column and of one row among them, and a source offset.
TEST(BitBltTest, StretchesTakeTheSourcePixelUnderEachCentre) {
  std::mt19937 random(7);
  for (const auto& [source_width, source_height, source_x] :
       {std::tuple{5, 3, 0}, std::tuple{1, 3, 0}, std::tuple{4, 1, 0}, std::tuple{3, 3, 2}}) {
    const DeviceContext source = RandomSurface(source_x + source_width, source_height, random);
    for (const auto& [width, height] : {std::pair{11, 7}, std::pair{3, 2}, std::pair{5, 3},
                                        std::pair{1, 1}, std::pair{16, 1}, std::pair{16, 8}}) {
      DeviceContext dest = MakeSurface(16, 8, 0);
      platform::StretchBlt(dest, 0, 0, width, height, &source, source_x, 0, source_width,
                           source_height, platform::kSrcCopy);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int sx = source_x + (2 * x + 1) * source_width / (2 * width);
          const int sy = (2 * y + 1) * source_height / (2 * height);
          ASSERT_EQ(dest.GetPixel(x, y), source.GetPixel(sx, sy))
              << source_width << "x" << source_height << " to " << width << "x" << height;
        }
      }
    }
  }
}

TEST(BitBltTest, PixelsWithoutASourcePixelStayAndOverlappingCopiesReadFirst) {
  DeviceContext source = MakeSurface(4, 4, 0x0000FF);
  DeviceContext dest = MakeSurface(6, 6, 0x111111);
  platform::BitBlt(dest, 0, 0, 6, 6, &source, 2, 1, platform::kSrcCopy);
  EXPECT_EQ(PixelsOf(dest, 0x0000FF), platform::testing::RectPixels(0, 0, 2, 3));

  // Shifting a surface onto itself by one pixel copies what was there before the shift.
  DeviceContext strip = MakeSurface(5, 1, 0);
  for (int x = 0; x < 5; ++x) {
    strip.SetPixel(x, 0, static_cast<ColorRef>(x + 1));
  }
  platform::BitBlt(strip, 1, 0, 4, 1, &strip, 0, 0, platform::kSrcCopy);
  for (int x = 1; x < 5; ++x) {
    EXPECT_EQ(strip.GetPixel(x, 0), static_cast<ColorRef>(x));
  }
}

TEST(BitBltTest, EmptySizesAndMissingSourcesDrawNothing) {
  DeviceContext source = MakeSurface(4, 4, 0x0000FF);
  DeviceContext dest = MakeSurface(4, 4, 0x111111);
  platform::BitBlt(dest, 0, 0, 0, 4, &source, 0, 0, platform::kSrcCopy);
  platform::BitBlt(dest, 0, 0, -3, 4, &source, 0, 0, platform::kSrcCopy);
  platform::StretchBlt(dest, 0, 0, 4, 4, &source, 0, 0, 0, 4, platform::kSrcCopy);
  platform::BitBlt(dest, 0, 0, 4, 4, nullptr, 0, 0, platform::kSrcCopy);
  const DeviceContext missing;
  platform::BitBlt(dest, 0, 0, 4, 4, &missing, 0, 0, platform::kSrcCopy);
  EXPECT_EQ(PixelsOf(dest, 0x111111).size(), 16u);

  dest.Select(Brush::Solid(0x00FF00));
  platform::BitBlt(dest, 1, 1, 2, 2, nullptr, 0, 0, platform::kPatCopy);
  EXPECT_EQ(PixelsOf(dest, 0x00FF00), platform::testing::RectPixels(1, 1, 3, 3));

  DeviceContext nowhere;
  platform::BitBlt(nowhere, 0, 0, 4, 4, &source, 0, 0, platform::kSrcCopy);
  EXPECT_TRUE(nowhere.SelectedBitmap().IsNull());
}

}  // namespace
