// The loops over one row of pixels that fills and blits spend their time in; the blits' are built
// for the processor's widest vectors where it has AVX2 and for the baseline elsewhere. Internal to
// the drawing layer.
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

namespace platform::drawing_internal {

// Sets `count` pixels to `value`.
void FillRow(QRgb* row, size_t count, QRgb value);

// Sets `width` pixels in each of `height` rows, `stride` bytes apart from `first`, to `value`.
void FillRows(uchar* first, qsizetype stride, int width, int height, QRgb value);

// Mixes `count` pixels of `dest` with `source` (nullptr when the table does not read it) and
// `pattern` by a truth table (raster_ops.h); the result is opaque.
using RopRowFunction = void (*)(QRgb* dest, const QRgb* source, int count, QRgb pattern);
RopRowFunction RopRowFor(uint8_t table);

}  // namespace platform::drawing_internal
