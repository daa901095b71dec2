#include "service/kx_buttons/face_cache.h"

#include <algorithm>
#include <utility>

#include "platform/drawing/bit_blt.h"
#include "platform/drawing/raster_ops.h"

namespace dravost {

const FaceCache::Face* FaceCache::Find(const FaceKey::Values& values, const QString& caption,
                                       const platform::Font& font) {
  const auto found = std::find_if(faces_.begin(), faces_.end(), [&](const auto& face) {
    return face->key.Matches(values, caption, font);
  });
  if (found == faces_.end()) {
    return nullptr;
  }
  std::rotate(faces_.begin(), found, found + 1);
  return faces_.front().get();
}

void FaceCache::Keep(FaceKey key, const platform::DeviceContext& drawn, int16_t draw_result,
                     int32_t outline) {
  const int width = key.values.width;
  const int height = key.values.height;
  if (static_cast<int64_t>(width) * height > kLargestKeptFace) {
    return;
  }
  // The least recently used face makes room, and its pixels are reused when they have the size.
  std::unique_ptr<Face> face;
  if (faces_.size() >= kKept) {
    face = std::move(faces_.back());
    faces_.pop_back();
    if (face->key.values.width != width || face->key.values.height != height) {
      face->pixels = {};
    }
  } else {
    face = std::make_unique<Face>();
  }
  if (face->pixels.IsNull()) {
    face->pixels = platform::DeviceContext::CreateMemory();
    if (face->pixels.Select(platform::Bitmap::Colour(width, height)).IsNull()) {
      return;
    }
  }
  platform::BitBlt(face->pixels, 0, 0, width, height, &drawn, 0, 0, platform::kSrcCopy);
  face->key = std::move(key);
  face->draw_result = draw_result;
  face->outline = outline;
  faces_.insert(faces_.begin(), std::move(face));
}

}  // namespace dravost
