#include "platform/drawing/internal/pixel_rows.h"

#include <algorithm>

#include "platform/drawing/raster_ops.h"

namespace platform::drawing_internal {

void MixRow(QRgb* dest, const QRgb* source, int count, QRgb pattern, uint8_t table) {
  if (source == nullptr) {
    for (int i = 0; i < count; ++i) {
      dest[i] = 0xFF000000u | ApplyRop(table, pattern, 0, dest[i]);
    }
    return;
  }
  // Colour bitmaps hold opaque pixels only, so a plain copy of the source is a copy of its row.
  if (table == RopTable(kSrcCopy)) {
    std::copy_n(source, count, dest);
    return;
  }
  for (int i = 0; i < count; ++i) {
    dest[i] = 0xFF000000u | ApplyRop(table, pattern, source[i], dest[i]);
  }
}

}  // namespace platform::drawing_internal
