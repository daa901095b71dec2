// How every export reads its 32-bit arguments and keeps anything thrown from crossing the C
// boundary.
#pragma once

#include <cstdint>
#include <type_traits>

#include "corvanta/corvanta_host.h"

namespace corvanta {

// The signed low 16 bits: a port number, a length, a bitmap number.
inline int16_t Low16(int32_t value) {
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

inline uint8_t Low8(int32_t value) {
  return static_cast<uint8_t>(value);
}

// A host window from its 32-bit handle, widened as the host's own handles are.
inline CorvantaWindow WindowOf(int32_t handle) {
  return static_cast<CorvantaWindow>(handle);
}

// Runs call, giving failure when anything is thrown (out of memory, a lock the system refused).
template <typename Call, typename Result>
Result Guarded(Call call, Result failure) noexcept {
  try {
    return call();
  } catch (...) {
    return failure;
  }
}

// Runs call, giving the zero result of a failed call when anything is thrown.
template <typename Call>
auto Guarded(Call call) noexcept -> decltype(call()) {
  if constexpr (std::is_void_v<decltype(call())>) {
    try {
      call();
    } catch (...) {
    }
  } else {
    return Guarded(call, decltype(call())());
  }
}

}  // namespace corvanta
