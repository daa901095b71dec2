#include "service/kx_buttons/button_colors.h"

#include <gtest/gtest.h>

namespace dravost {
namespace {

using platform::ColorRef;
using platform::Rgb;

TEST(ButtonColorsTest, AdjustColorMovesEachChannelAndHoldsItInRange) {
  struct Case {
    ColorRef colour;
    int16_t delta;
    AdjustOptions options;
    ColorRef result;
    int16_t delta_after;
  };
  const Case cases[] = {
      {0x808080, 12, {}, 0x8C8C8C, 12},
      {0xFFFFFF, -32, {}, 0xDFDFDF, -32},
      {Rgb(0, 0, 192), 48, {.blue_scaled = true}, Rgb(48, 48, 240), 48},
      // 100 - 1000 / 192, cut toward zero.
      {Rgb(0, 0, 100), -10, {.blue_scaled = true}, Rgb(0, 0, 95), -10},
      {0x000000, 0, {.avoid_black_white = true}, Rgb(64, 64, 64), 64},
      {0xFFFFFF, 10, {.avoid_black_white = true}, 0xF5F5F5, -10},
      {0x000000, 0, {.invert = true}, 0xFFFFFF, 0},
      // Both ways give black or white: the second result stands instead of trying for ever.
      {0x808080, 128, {.avoid_black_white = true}, 0x000000, -128},
      {0x808080, -128, {.avoid_black_white = true}, 0xFFFFFF, 128},
  };
  for (const Case& c : cases) {
    int16_t delta = c.delta;
    EXPECT_EQ(AdjustColor(c.colour, delta, c.options), c.result) << std::hex << c.colour;
    EXPECT_EQ(delta, c.delta_after) << std::hex << c.colour;
  }
}

TEST(ButtonColorsTest, GradientStepsRunFromTheFirstColourToTheSecond) {
  const std::vector<ColorRef> steps = GradientSteps(256, 0x000000, 0xFF0000);
  ASSERT_EQ(steps.size(), 256u);
  EXPECT_EQ(steps[0], 0x000000u);
  EXPECT_EQ(steps[255], 0xFF0000u);
  EXPECT_EQ(platform::BlueOf(steps[128]), 128);
  EXPECT_EQ(GradientSteps(1, 0x123456, 0xFFFFFF), std::vector<ColorRef>{0x123456});
  EXPECT_TRUE(GradientSteps(0, 0x123456, 0xFFFFFF).empty());
}

}  // namespace
}  // namespace dravost
