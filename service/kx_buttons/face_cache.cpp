#include "service/kx_buttons/face_cache.h"

#include <utility>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/raster_ops.h"

namespace dravost {

const FaceCache::Face* FaceCache::Find(const FaceKey::Values& values, const QString& caption,
                                       const platform::Font& font) {
  return faces_.Find([&](const Face& face) { return face.key.Matches(values, caption, font); });
}

void FaceCache::Keep(FaceKey key, const platform::DeviceContext& drawn, int16_t draw_result,
                     int32_t outline) {
  const int width = key.values.width;
  const int height = key.values.height;
  if (static_cast<int64_t>(width) * height > kLargestKeptFace) {
    return;
  }
  // The least recently used face makes room, and its pixels are reused when they have the size.
  Face& face = faces_.NewFront();
  const platform::Bitmap pixels = face.pixels.SelectedBitmap();
  if (face.pixels.IsNull() || pixels.Width() != width || pixels.Height() != height ||
      pixels.IsMonochrome()) {
    face.pixels = platform::DeviceContext::CreateMemory();
    face.key = {};
    if (face.pixels.Select(platform::Bitmap::Colour(width, height)).IsNull()) {
      return;
    }
  }
  platform::BitBlt(face.pixels, 0, 0, width, height, &drawn, 0, 0, platform::kSrcCopy);
  face.key = std::move(key);
  face.draw_result = draw_result;
  face.outline = outline;
}

}  // namespace dravost
