// The one-pixel frame of a set of pixels, which region frames and ellipse outlines share.
#pragma once

#include <QRegion>

namespace platform::drawing_internal {

// The pixels of `pixels` that have a left, right, upper or lower neighbour outside it.
inline QRegion FramePixels(const QRegion& pixels) {
  const QRegion inner = pixels.intersected(pixels.translated(1, 0))
                            .intersected(pixels.translated(-1, 0))
                            .intersected(pixels.translated(0, 1))
                            .intersected(pixels.translated(0, -1));
  return pixels.subtracted(inner);
}

}  // namespace platform::drawing_internal
