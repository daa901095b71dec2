#include "platform/drawing/focus_rect.h"

#include <QRegion>
#include <cstdint>

#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/pixel_target.h"

namespace platform {

void DrawFocusRect(DeviceContext& dc, const Rect& rect) {
  const drawing_internal::PixelTarget target(dc);
  if (target.IsEmpty() || rect.IsEmpty()) {
    return;
  }
  const QRect bounds = target.image->rect();
  const int64_t left = rect.left;
  const int64_t top = rect.top;
  const int64_t right = rect.right;
  const int64_t bottom = rect.bottom;
  const QRegion frame =
      QRegion(drawing_internal::ClampRect(left, top, right, bottom, bounds)) -
      QRegion(drawing_internal::ClampRect(left + 1, top + 1, right - 1, bottom - 1, bounds));
  for (const QRect& part : target.Open(bounds).intersected(frame)) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(target.image->scanLine(y));
      for (int x = part.left(); x <= part.right(); ++x) {
        if (((x + y) & 1) == 0) {
          row[x] ^= 0x00FFFFFFu;
        }
      }
    }
  }
}

}  // namespace platform
