// The nearest-pixel rule that stretches and scaled copies share.
#pragma once

#include <cstdint>

namespace platform::drawing_internal {

// The source pixel that target pixel `index` of `target_size` takes from `source_size` pixels:
// the one under the target pixel's centre, (2 * index + 1) * source_size / (2 * target_size).
// Both sizes are at least 1.
inline int64_t NearestPixel(int64_t index, int64_t target_size, int64_t source_size) {
  return (2 * index + 1) * source_size / (2 * target_size);
}

}  // namespace platform::drawing_internal
