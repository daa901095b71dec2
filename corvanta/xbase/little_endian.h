// The xBase files' numbers: little-endian, of one to eight bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvanta::xbase {

inline uint64_t Little(const uint8_t* bytes, size_t count) {
  uint64_t value = 0;
  for (size_t i = count; i-- > 0;) {
    value = value << 8 | bytes[i];
  }
  return value;
}

}  // namespace corvanta::xbase
