// Ternary raster operations: how a blit mixes the pattern (the destination surface's brush), the
// source and the destination, bit by bit.
//
// A raster operation code carries its truth table in bits 16 to 23: bit number 4·P + 2·S + D of
// that byte is the result for the pattern bit P, source bit S and destination bit D. A blit
// applies the table to each of the 24 colour bits of a pixel on its own; any of the 256 tables
// may be given, the low 16 bits of the code are not read.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint32_t kSrcCopy = 0x00CC0020;      // S
inline constexpr uint32_t kSrcPaint = 0x00EE0086;     // S | D
inline constexpr uint32_t kSrcAnd = 0x008800C6;       // S & D
inline constexpr uint32_t kSrcInvert = 0x00660046;    // S ^ D
inline constexpr uint32_t kSrcErase = 0x00440328;     // S & ~D
inline constexpr uint32_t kNotSrcCopy = 0x00330008;   // ~S
inline constexpr uint32_t kNotSrcErase = 0x001100A6;  // ~(S | D)
inline constexpr uint32_t kMergeCopy = 0x00C000CA;    // P & S
inline constexpr uint32_t kMergePaint = 0x00BB0226;   // ~S | D
inline constexpr uint32_t kPatCopy = 0x00F00021;      // P
inline constexpr uint32_t kPatPaint = 0x00FB0A09;     // P | ~S | D
inline constexpr uint32_t kPatInvert = 0x005A0049;    // P ^ D
inline constexpr uint32_t kDstInvert = 0x00550009;    // ~D
inline constexpr uint32_t kBlackness = 0x00000042;    // 0
inline constexpr uint32_t kWhiteness = 0x00FF0062;    // 1
inline constexpr uint32_t kDsna = 0x00220326;         // D & ~S
inline constexpr uint32_t kPsdpxax = 0x00B8074A;      // ((D ^ P) & S) ^ P

// The truth table of a raster operation code.
constexpr uint8_t RopTable(uint32_t rop) {
  return static_cast<uint8_t>(rop >> 16);
}

// The result of a truth table for the bits of p, s and d (each bit on its own).
constexpr uint32_t ApplyRop(uint8_t table, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t result = 0;
  for (int index = 0; index < 8; ++index) {
    if ((table >> index & 1) != 0) {
      result |=
          ((index & 4) != 0 ? p : ~p) & ((index & 2) != 0 ? s : ~s) & ((index & 1) != 0 ? d : ~d);
    }
  }
  return result;
}

// Whether the result depends on the source, on the pattern, or on the destination.
constexpr bool RopUsesSource(uint8_t table) {
  return ((table >> 2) & 0x33) != (table & 0x33);
}
constexpr bool RopUsesPattern(uint8_t table) {
  return ((table >> 4) & 0x0F) != (table & 0x0F);
}
constexpr bool RopUsesDestination(uint8_t table) {
  return ((table >> 1) & 0x55) != (table & 0x55);
}

}  // namespace platform
