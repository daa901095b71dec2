#include "platform/drawing/internal/pixel_rows.h"

#include <array>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/drawing/raster_ops.h"

namespace platform::drawing_internal {

namespace {

// The truth table's result for one pixel, with only the table's own terms spelt out, so that a
// row of a fixed table compiles to the few bit operations it needs.
template <uint8_t kTable>
constexpr uint32_t Mix(uint32_t p, uint32_t s, uint32_t d) {
  uint32_t result = 0;
  if constexpr ((kTable & 0x01) != 0)
    result |= ~p & ~s & ~d;
  if constexpr ((kTable & 0x02) != 0)
    result |= ~p & ~s & d;
  if constexpr ((kTable & 0x04) != 0)
    result |= ~p & s & ~d;
  if constexpr ((kTable & 0x08) != 0)
    result |= ~p & s & d;
  if constexpr ((kTable & 0x10) != 0)
    result |= p & ~s & ~d;
  if constexpr ((kTable & 0x20) != 0)
    result |= p & ~s & d;
  if constexpr ((kTable & 0x40) != 0)
    result |= p & s & ~d;
  if constexpr ((kTable & 0x80) != 0)
    result |= p & s & d;
  return result;
}

template <uint8_t kTable>
[[gnu::always_inline]] inline void RopLoop(QRgb* dest, const QRgb* source, int count,
                                           QRgb pattern) {
  for (int i = 0; i < count; ++i) {
    if constexpr (RopUsesSource(kTable)) {
      dest[i] = 0xFF000000u | Mix<kTable>(pattern, source[i], dest[i]);
    } else {
      dest[i] = 0xFF000000u | Mix<kTable>(pattern, 0, dest[i]);
    }
  }
}

template <uint8_t kTable>
void RopRow(QRgb* dest, const QRgb* source, int count, QRgb pattern) {
  RopLoop<kTable>(dest, source, count, pattern);
}

template <size_t... kIndex>
constexpr std::array<RopRowFunction, 256> MakeRows(std::index_sequence<kIndex...>) {
  return {&RopRow<static_cast<uint8_t>(kIndex)>...};
}

constexpr std::array<RopRowFunction, 256> kRows = MakeRows(std::make_index_sequence<256>());

#if defined(__x86_64__)
template <uint8_t kTable>
[[gnu::target("avx2")]] void RopRowAvx2(QRgb* dest, const QRgb* source, int count, QRgb pattern) {
  RopLoop<kTable>(dest, source, count, pattern);
}

template <size_t... kIndex>
constexpr std::array<RopRowFunction, 256> MakeRowsAvx2(std::index_sequence<kIndex...>) {
  return {&RopRowAvx2<static_cast<uint8_t>(kIndex)>...};
}

constexpr std::array<RopRowFunction, 256> kRowsAvx2 = MakeRowsAvx2(std::make_index_sequence<256>());

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

// The C library fills wide characters, 32 bits here, with the processor's fastest stores (on x86-64
// string stores that write whole cache lines without reading them first), which a loop of vector
// stores does not match.
static_assert(sizeof(wchar_t) == sizeof(QRgb));

void FillRow(QRgb* row, size_t count, QRgb value) {
  std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(value), count);
}

void FillRows(uchar* first, qsizetype stride, int width, int height, QRgb value) {
  // Whole rows lie one after the other, so they are filled as one run.
  if (stride == width * qsizetype{sizeof(QRgb)}) {
    FillRow(reinterpret_cast<QRgb*>(first),
            static_cast<size_t>(width) * static_cast<size_t>(height), value);
    return;
  }
  // A call of the C library's fill costs more than storing a few pixels one by one, as a
  // vertical line does on every row.
  constexpr int kNarrow = 8;
  if (width == 1) {
    for (int y = 0; y < height; ++y, first += stride) {
      *reinterpret_cast<QRgb*>(first) = value;
    }
    return;
  }
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(first + y * stride);
    if (width <= kNarrow) {
      for (int x = 0; x < width; ++x) {
        row[x] = value;
      }
    } else {
      FillRow(row, static_cast<size_t>(width), value);
    }
  }
}

namespace {

// Colour bitmaps hold opaque pixels only, so the plain copy of a source is the C library's copy,
// which on x86-64 writes whole cache lines without reading them first.
void CopyRow(QRgb* dest, const QRgb* source, int count, QRgb) {
  std::memcpy(dest, source, static_cast<size_t>(count) * sizeof(QRgb));
}

}  // namespace

RopRowFunction RopRowFor(uint8_t table) {
  if (table == RopTable(kSrcCopy)) {
    return &CopyRow;
  }
#if defined(__x86_64__)
  if (HasAvx2()) {
    return kRowsAvx2[table];
  }
#endif
  return kRows[table];
}

}  // namespace platform::drawing_internal
