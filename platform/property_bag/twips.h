// Twips, the forms' unit of length: 1440 to the inch, so that a length keeps its size on screens
// of any resolution.
#pragma once

namespace platform {

inline constexpr int kTwipsPerInch = 1440;

// A length in twips as whole pixels at `dots_per_inch`, to the nearest pixel.
constexpr int TwipsToPixels(int twips, int dots_per_inch) {
  return (twips * dots_per_inch + kTwipsPerInch / 2) / kTwipsPerInch;
}

// The twips one pixel spans at `dots_per_inch` (15 at 96), as a whole number, at least 1.
constexpr int TwipsPerPixel(int dots_per_inch) {
  return dots_per_inch <= 0 || dots_per_inch > kTwipsPerInch
             ? 1
             : (kTwipsPerInch + dots_per_inch / 2) / dots_per_inch;
}

}  // namespace platform
