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

// Each step adds the channel's step in single precision to the one before, held to 0 to 255, and
// is cut to a whole number; lengths whose sums run past 0 or 255 in single precision included.
TEST(ButtonColorsTest, GradientStepsAddInSinglePrecisionAndHoldEveryStep) {
  const std::vector<std::pair<ColorRef, ColorRef>> ends = {
      {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x0A80F5, 0xF5800A}, {0x010203, 0xFEFDFC}};
  for (const auto& [first, second] : ends) {
    for (int n = 1; n <= 600; ++n) {
      std::array<float, 3> current{static_cast<float>(platform::RedOf(first)),
                                   static_cast<float>(platform::GreenOf(first)),
                                   static_cast<float>(platform::BlueOf(first))};
      const std::array<int, 3> last{platform::RedOf(second), platform::GreenOf(second),
                                    platform::BlueOf(second)};
      std::array<float, 3> step{};
      for (size_t c = 0; c < 3; ++c) {
        step[c] =
            n > 1 ? (static_cast<float>(last[c]) - current[c]) / static_cast<float>(n - 1) : 0.0f;
      }
      const std::vector<ColorRef> steps = GradientSteps(n, first, second);
      ASSERT_EQ(steps.size(), static_cast<size_t>(n));
      ASSERT_EQ(steps[0], first);
      for (int k = 1; k < n; ++k) {
        for (size_t c = 0; c < 3; ++c) {
          current[c] = std::clamp(current[c] + step[c], 0.0f, 255.0f);
        }
        ASSERT_EQ(steps[static_cast<size_t>(k)],
                  platform::Rgb(static_cast<int>(current[0]), static_cast<int>(current[1]),
                                static_cast<int>(current[2])))
            << std::hex << first << " to " << second << std::dec << " in " << n << ", step " << k;
      }
    }
  }
}

}  // namespace
}  // namespace dravost
