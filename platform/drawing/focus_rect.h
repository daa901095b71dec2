// The focus rectangle: a dotted frame drawn by inverting pixels, so that drawing it twice in the
// same place takes it away again.
#pragma once

#include "platform/drawing/gdi_types.h"

namespace platform {

class DeviceContext;

// Inverts (XOR with white) every other pixel of the outermost pixels of `rect` (the columns left
// and right - 1, the rows top and bottom - 1): those whose x + y is even, each pixel once. Colours,
// brush and pen of the surface play no part; its clipping region does. A rectangle with no area
// draws nothing.
void DrawFocusRect(DeviceContext& dc, const Rect& rect);

}  // namespace platform
