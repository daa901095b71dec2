// The colour arithmetic of the owner-drawn button: the shades its looks are made of and the steps
// of its gradients. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/gdi_types.h"

namespace dravost {

inline constexpr platform::ColorRef kBlack = 0x000000;
inline constexpr platform::ColorRef kWhite = 0xFFFFFF;
inline constexpr platform::ColorRef kGrey = 0x808080;

struct AdjustOptions {
  // The blue channel moves by delta times its own value / 192 instead of by delta.
  bool blue_scaled = false;
  // A result of black or white is made again with the delta turned round (0 becomes 64); the
  // delta so used is left in the caller's variable. Should that give black or white as well (a
  // delta of 128 or more on a middle grey), it stands.
  bool avoid_black_white = false;
  // Each channel becomes 255 minus itself, after it is held to 0 to 255.
  bool invert = false;
};

// Lightens (delta above 0) or darkens each channel of `colour` by delta, held to 0 to 255.
platform::ColorRef AdjustColor(platform::ColorRef colour, int16_t& delta, AdjustOptions options);

// The same for a delta that the caller does not keep.
inline platform::ColorRef AdjustColor(platform::ColorRef colour, int16_t delta,
                                      bool blue_scaled = false) {
  return AdjustColor(colour, delta, AdjustOptions{.blue_scaled = blue_scaled});
}

// The n colours of a gradient from `first` to `second`: the channels step evenly in single
// precision, each step's channels cut to whole numbers. One colour is `first`; none for n below 1.
std::vector<platform::ColorRef> GradientSteps(int n, platform::ColorRef first,
                                              platform::ColorRef second);

}  // namespace dravost
