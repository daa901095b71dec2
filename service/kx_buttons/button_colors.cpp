#include "service/kx_buttons/button_colors.h"

#include <algorithm>

namespace dravost {

platform::ColorRef AdjustColor(platform::ColorRef colour, int16_t& delta, AdjustOptions options) {
  const platform::ColorRef result = MovedColour(colour, delta, options);
  if (!options.avoid_black_white || (result != kBlack && result != kWhite)) {
    return result;
  }
  delta = static_cast<int16_t>(-delta);
  if (delta == 0) {
    delta = 64;
  }
  return MovedColour(colour, delta, options);
}

std::vector<platform::ColorRef> GradientSteps(int n, platform::ColorRef first,
                                              platform::ColorRef second) {
  if (n < 1) {
    return {};
  }
  std::vector<platform::ColorRef> colours(static_cast<size_t>(n));
  colours[0] = first;
  // The channels are three variables rather than an array, so that they stay in registers.
  float red = static_cast<float>(platform::RedOf(first));
  float green = static_cast<float>(platform::GreenOf(first));
  float blue = static_cast<float>(platform::BlueOf(first));
  const auto step = [n](float from, int to) {
    return n > 1 ? (static_cast<float>(to) - from) / static_cast<float>(n - 1) : 0.0f;
  };
  const float red_step = step(red, platform::RedOf(second));
  const float green_step = step(green, platform::GreenOf(second));
  const float blue_step = step(blue, platform::BlueOf(second));
  // Each channel moves one way only, so holding it to 0 to 255 where it is read gives what holding
  // it after every step gives, and the steps run on without waiting for the holds.
  const auto held = [](float channel) {
    return static_cast<int>(std::min(std::max(channel, 0.0f), 255.0f));
  };
  for (size_t k = 1; k < colours.size(); ++k) {
    red += red_step;
    green += green_step;
    blue += blue_step;
    colours[k] = platform::Rgb(held(red), held(green), held(blue));
  }
  return colours;
}

}  // namespace dravost
