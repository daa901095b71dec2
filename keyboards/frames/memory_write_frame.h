// The memory-write frame (PC to keyboard), six bytes: STX, 0xA5, the address's high and low byte,
// the value to store, ETX. For a key text the keyboard answers with a byte other than 0x00.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace keyboards {

inline constexpr uint8_t kMemoryWrite = 0xA5;
inline constexpr std::size_t kMemoryWriteFrameSize = 6;

std::array<uint8_t, kMemoryWriteFrameSize> MemoryWriteFrame(uint8_t high, uint8_t low,
                                                            uint8_t value);

}  // namespace keyboards
