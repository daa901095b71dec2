#include "service/kx_buttons/button_colors.h"

#include <algorithm>
#include <array>

namespace dravost {

namespace {

// One step of AdjustColor, without its retry: each channel of `colour` moved by delta, held to 0
// to 255 and inverted as the options ask.
platform::ColorRef MovedColour(platform::ColorRef colour, int delta, const AdjustOptions& options) {
  const auto channel = [&options](int value) {
    const int held = std::clamp(value, 0, 255);
    return options.invert ? 255 - held : held;
  };
  const int blue = platform::BlueOf(colour);
  return platform::Rgb(channel(platform::RedOf(colour) + delta),
                       channel(platform::GreenOf(colour) + delta),
                       channel(options.blue_scaled ? blue + delta * blue / 192 : blue + delta));
}

}  // namespace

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
  std::vector<platform::ColorRef> colours;
  colours.reserve(static_cast<size_t>(n));
  colours.push_back(first);
  std::array<float, 3> current{static_cast<float>(platform::RedOf(first)),
                               static_cast<float>(platform::GreenOf(first)),
                               static_cast<float>(platform::BlueOf(first))};
  const std::array<float, 3> last{static_cast<float>(platform::RedOf(second)),
                                  static_cast<float>(platform::GreenOf(second)),
                                  static_cast<float>(platform::BlueOf(second))};
  std::array<float, 3> step{};
  for (size_t c = 0; c < 3; ++c) {
    step[c] = n > 1 ? (last[c] - current[c]) / static_cast<float>(n - 1) : 0.0f;
  }
  for (int k = 1; k < n; ++k) {
    for (size_t c = 0; c < 3; ++c) {
      current[c] = std::clamp(current[c] + step[c], 0.0f, 255.0f);
    }
    colours.push_back(platform::Rgb(static_cast<int>(current[0]), static_cast<int>(current[1]),
                                    static_cast<int>(current[2])));
  }
  return colours;
}

}  // namespace dravost
