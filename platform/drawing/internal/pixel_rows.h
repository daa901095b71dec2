// The loops over one row of pixels that fills and blits are made of. Internal to the drawing layer.
#pragma once

#include <QRgb>
#include <cstdint>

namespace platform::drawing_internal {

// Mixes `count` pixels of `dest` with `pattern` and, unless it is nullptr, with `source` by a
// truth table (raster_ops.h); the result is opaque. A table that does not read the source is
// given none.
void MixRow(QRgb* dest, const QRgb* source, int count, QRgb pattern, uint8_t table);

}  // namespace platform::drawing_internal
