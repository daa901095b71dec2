// Blits: copying a block of pixels from one surface to another (or the same one) through a
// ternary raster operation (raster_ops.h), as is or stretched.
//
// - The pattern is the destination surface's brush. The source, when the operation reads it,
//   is converted to the destination's kind first: from a monochrome source to a colour surface,
//   black becomes the destination's text colour and white its background colour; from a colour
//   source to a monochrome surface, pixels of the source surface's background colour become white
//   and all others black. A brush on a monochrome surface is black or white (bitmap.h).
// - A stretch takes for each destination pixel the source pixel under its centre (nearest pixel,
//   bitmap.h). Destination pixels whose source pixel lies outside the source bitmap stay as they
//   are; so do those outside the destination's bitmap or clipping region.
// - A width or height below 1 (destination or source) draws nothing; so does an operation that
//   reads the source when there is no source surface. A source surface may be the destination
//   itself, overlapping or not: every source pixel is read before it is overwritten.
#pragma once

#include <cstdint>

namespace platform {

class DeviceContext;

// Copies width by height pixels from (source_x, source_y) of `source` to (x, y) of `dest`
// (BitBlt). `source` may be nullptr for an operation that does not read it.
void BitBlt(DeviceContext& dest, int x, int y, int width, int height, const DeviceContext* source,
            int source_x, int source_y, uint32_t rop);

// Copies source_width by source_height pixels from (source_x, source_y) of `source` onto width by
// height pixels at (x, y) of `dest` (StretchBlt).
void StretchBlt(DeviceContext& dest, int x, int y, int width, int height,
                const DeviceContext* source, int source_x, int source_y, int source_width,
                int source_height, uint32_t rop);

}  // namespace platform
