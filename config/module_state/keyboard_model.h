// The keyboard models as Velmora numbers them, and the size of its per-key tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// The models, numbered as the model chooser gives them.
enum KeyboardModel : uint8_t {
  kRmx128 = 0,
  kRmx98 = 1,
  kRmx30 = 2,
  kOrinda450 = 3,
};

// Indices 0 to 145 of the per-key tables: for the RMX models the button index (key number less 1),
// for the Orinda 450 the key position 1 to 49.
inline constexpr std::size_t kKeyTableSize = 146;

// The keys of a model, and the element of the per-key tables that holds its first key.
constexpr std::size_t KeyCount(KeyboardModel model) {
  switch (model) {
    case kRmx128:
      return 128;
    case kRmx98:
      return 98;
    case kRmx30:
      return 30;
    case kOrinda450:
      break;
  }
  return 49;
}
constexpr std::size_t FirstKeyElement(KeyboardModel model) {
  return model == kOrinda450 ? 1 : 0;
}

}  // namespace velmora
