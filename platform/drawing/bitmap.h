// Bitmaps of the drawing layer: the pixel stores that surfaces draw into.
//
// - A colour bitmap holds any colour; a monochrome bitmap holds black (0x000000) and white
//   (0xFFFFFF) only. A colour drawn on a monochrome bitmap becomes white when its three channels
//   add up to 383 or more, else black. Blits convert between the two kinds by the text and
//   background colours (bit_blt.h).
// - A new bitmap is black.
// - A bitmap is a handle: copies share the pixels, which live until the last copy (and the last
//   surface that holds it) is gone. A null bitmap has no pixels.
// - Sizes: a width or height below 1, a side above kMaxBitmapSide or more than kMaxBitmapPixels
//   pixels make a null bitmap, so nothing can ask for an unbounded allocation.
#pragma once

#include <QImage>
#include <memory>

#include "platform/drawing/gdi_types.h"

namespace platform {

inline constexpr int kMaxBitmapSide = 8192;
inline constexpr int kMaxBitmapPixels = 1 << 24;

// Whether a bitmap of this size can be made.
bool IsAllowedBitmapSize(int width, int height);

// The colour a monochrome bitmap keeps for `color`.
ColorRef ToMonochrome(ColorRef color);

class Bitmap {
 public:
  // The null bitmap.
  Bitmap() = default;

  // A colour bitmap (the surfaces' own kind: CreateCompatibleBitmap).
  static Bitmap Colour(int width, int height);
  // A monochrome bitmap.
  static Bitmap Monochrome(int width, int height);
  // A colour bitmap holding `image`; the alpha channel is dropped. A null image or one above the
  // size limits gives the null bitmap.
  static Bitmap FromImage(const QImage& image);

  bool IsNull() const { return store_ == nullptr; }
  int Width() const;
  int Height() const;
  bool IsMonochrome() const;
  // A copy of the pixels as an opaque 32-bit image; a null image for the null bitmap.
  QImage ToImage() const;
  // The pixels (QImage::Format_RGB32), shared with every copy of this handle; nullptr for the null
  // bitmap. The layer's drawing functions write through it.
  QImage* Pixels() const;

  friend bool operator==(const Bitmap& a, const Bitmap& b) { return a.store_ == b.store_; }

 private:
  struct Store {
    QImage image;
    bool monochrome = false;
  };
  static Bitmap Make(int width, int height, bool monochrome);

  std::shared_ptr<Store> store_;
};

// A new bitmap of the same kind holding `source` scaled to width by height pixels by the nearest
// pixel (target column i takes source column (2i + 1) * sourceWidth / (2 * width), rows alike);
// a width or height of 0 keeps the source's own. A null source, a negative size or one above the
// limits gives the null bitmap.
Bitmap ScaledCopy(const Bitmap& source, int width, int height);

}  // namespace platform
