// The last few faces a button drew, each kept with everything its pixels depend on, so that a
// redraw with the same inputs (a key whose caption toggles between two letters, a face shown
// again after the mouse left) puts the kept face back instead of painting it anew. A kept face
// shares the pixels of the back buffer it was drawn in until either is drawn on.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/gdi_objects.h"
#include "platform/drawing/gdi_types.h"
#include "platform/drawing/recently_used_list.h"

namespace dravost {

// What a face of a button without picture and with a face painted over its whole back buffer is
// drawn from: its properties as stored, its input state, layout and font.
struct FaceKey {
  struct Values {
    // The input state first: it changes most often, so a face that differs is passed over early.
    uint16_t state_flags = 0;
    bool hovering = false;
    bool value = false;
    bool left_button_down = false;
    bool enabled = false;
    bool show_focus_rect = false;
    bool design = false;
    int width = 0;
    int height = 0;
    qint32 style = 0;
    qint32 shape = 0;
    qint32 mode = 0;
    qint32 caption_style = 0;
    qint32 caption_align = 0;
    qint32 gradient_mode = 0;
    platform::Rect caption_rect;
    platform::Rect picture_rect;
    int32_t edge_left_x = 0;
    int32_t edge_right_x = 0;
    // The colour properties as stored (fore, hover fore, back, hover back, gradient; system
    // colours resolve to fixed values), then the look's four face colours and the container's
    // back colour.
    std::array<uint32_t, 5> stored_colours{};
    std::array<platform::ColorRef, 5> face_colours{};
    // The screen's size, which sets the gradient bands' width.
    int screen_width = 0;
    int screen_height = 0;

    friend bool operator==(const Values&, const Values&) = default;
  };

  Values values;
  QString caption;
  // Held so that a font is never taken for another one made at its address.
  platform::Font font;

  // Whether this is the key of a face drawn from `values` with `caption` in `font`.
  bool Matches(const Values& other, const QString& other_caption,
               const platform::Font& other_font) const {
    return caption == other_caption && values == other && font.Layouts() == other_font.Layouts();
  }
};

class FaceCache {
 public:
  // Faces larger than this many pixels are not kept.
  static constexpr int64_t kLargestKeptFace = 65536;

  struct Face {
    FaceKey key;
    // A surface holding the face's pixels, which are shared with the bitmap they were kept from
    // until either is drawn on.
    platform::DeviceContext pixels;
    // What the redraw reported with the face: its result and the outline colour.
    int16_t draw_result = 0;
    int32_t outline = 0;
  };

  // The face kept for the key of these inputs, or nullptr.
  const Face* Find(const FaceKey::Values& values, const QString& caption,
                   const platform::Font& font);
  // Keeps the face that `drawn` holds for `key` (nothing when `drawn` is not of the key's size),
  // forgetting the least recently used face when more than a few are kept. The pixels are not
  // copied: the kept face shares them with `drawn` until either is drawn on. The forgotten face's
  // pixels are recycled to `drawn` (bitmap.h), so that its next face is painted into memory in use
  // rather than into new pixels.
  void Keep(FaceKey key, const platform::Bitmap& drawn, int16_t draw_result, int32_t outline);

 private:
  platform::RecentlyUsedList<Face, 4> faces_;
};

}  // namespace dravost
