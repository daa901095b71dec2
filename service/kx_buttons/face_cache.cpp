#include "service/kx_buttons/face_cache.h"

#include <utility>

namespace dravost {

const FaceCache::Face* FaceCache::Find(const FaceKey::Values& values, const QString& caption,
                                       const platform::Font& font) {
  return faces_.Find([&](const Face& face) { return face.key.Matches(values, caption, font); });
}

void FaceCache::Keep(FaceKey key, const platform::Bitmap& drawn, int16_t draw_result,
                     int32_t outline) {
  const int width = key.values.width;
  const int height = key.values.height;
  if (drawn.Width() != width || drawn.Height() != height ||
      static_cast<int64_t>(width) * height > kLargestKeptFace) {
    return;
  }
  // The least recently used face makes room, and its surface is reused.
  Face& face = faces_.NewFront();
  if (face.pixels.IsNull()) {
    face.pixels = platform::DeviceContext::CreateMemory();
  }
  // The pixels of the face forgotten are those the next face is painted into.
  drawn.Recycle(face.pixels.Select(drawn.Duplicate()));
  face.key = std::move(key);
  face.draw_result = draw_result;
  face.outline = outline;
}

}  // namespace dravost
