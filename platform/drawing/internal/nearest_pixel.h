// The nearest-pixel rule that stretches and scaled copies share.
#pragma once

#include <cstdint>
#include <span>

namespace platform::drawing_internal {

// The source pixel that target pixel `index` of `target_size` takes from `source_size` pixels:
// the one under the target pixel's centre, (2 * index + 1) * source_size / (2 * target_size).
// Both sizes are at least 1.
inline int64_t NearestPixel(int64_t index, int64_t target_size, int64_t source_size) {
  return (2 * index + 1) * source_size / (2 * target_size);
}

// The NearestPixel of the target pixels `first` (at least 0), `first` + 1 and on, one for each
// place of `pixels`. One division finds the first; each next one is a step from the one before, as
// a division for every pixel costs more than the copying of the pixels it finds.
inline void NearestPixels(int64_t first, int64_t target_size, int64_t source_size,
                          std::span<int64_t> pixels) {
  const int64_t denominator = 2 * target_size;
  const int64_t numerator = (2 * first + 1) * source_size;
  int64_t quotient = numerator / denominator;
  int64_t remainder = numerator % denominator;
  const int64_t step_quotient = 2 * source_size / denominator;
  const int64_t step_remainder = 2 * source_size % denominator;
  for (int64_t& pixel : pixels) {
    pixel = quotient;
    quotient += step_quotient;
    remainder += step_remainder;
    if (remainder >= denominator) {
      ++quotient;
      remainder -= denominator;
    }
  }
}

}  // namespace platform::drawing_internal
