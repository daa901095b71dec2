#include "platform/drawing/icons.h"

#include <QPainter>
#include <QPixmap>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/internal/pixel_target.h"

namespace platform {

void DrawIconEx(DeviceContext& dc, int x, int y, const QIcon& icon, int width, int height) {
  const drawing_internal::PixelTarget target(dc);
  if (target.IsEmpty() || icon.isNull() || width < 1 || height < 1 ||
      !IsAllowedBitmapSize(width, height)) {
    return;
  }
  const QRect area =
      drawing_internal::ClampRect(x, y, static_cast<int64_t>(x) + width,
                                  static_cast<int64_t>(y) + height, target.image->rect());
  const QRegion open = target.Open(area);
  if (open.isEmpty()) {
    return;
  }
  const QImage image = icon.pixmap(QSize(width, height)).toImage();
  if (image.isNull()) {
    return;
  }
  {
    QPainter painter(target.image);
    painter.setClipRegion(open);
    painter.drawImage(QRect(x, y, width, height), image);
  }
  if (target.monochrome) {
    for (const QRect& rect : open) {
      for (int row = rect.top(); row <= rect.bottom(); ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(target.image->scanLine(row));
        for (int column = rect.left(); column <= rect.right(); ++column) {
          pixels[column] = target.Stored(FromQRgb(pixels[column]));
        }
      }
    }
  }
}

}  // namespace platform
