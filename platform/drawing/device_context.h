// Memory surfaces (memory device contexts) and what is selected into them.
//
// A surface has a selected bitmap that drawing goes into, the selected brush, pen and font, the
// text and background colours and mode, a clipping region and the current position of the line
// functions.
//
// - A new surface holds a 1 by 1 monochrome bitmap, a white brush, a black pen one pixel wide, the
//   default font (LogFont{}), black text on a white background in opaque mode, no clipping region
//   and the position (0, 0). Selecting hands back the object that was selected before, so that a
//   caller can put it back.
// - The default constructor makes the missing surface: every selection on it is refused, every
//   drawing call on it draws nothing and every pixel read gives kClrInvalid.
// - Drawing touches only pixels of the selected bitmap that lie inside the clipping region.
#pragma once

#include <QPoint>
#include <memory>
#include <optional>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/gdi_objects.h"
#include "platform/drawing/gdi_types.h"
#include "platform/drawing/region.h"

namespace platform {

namespace drawing_internal {
class PixelTarget;
}

enum class BackgroundMode { kTransparent = 1, kOpaque = 2 };

class DeviceContext {
 public:
  // The missing surface.
  DeviceContext();
  // A new memory surface (CreateCompatibleDC).
  static DeviceContext CreateMemory();

  DeviceContext(DeviceContext&&) noexcept;
  DeviceContext& operator=(DeviceContext&&) noexcept;
  ~DeviceContext();

  bool IsNull() const { return state_ == nullptr; }

  // Each selection hands back the object it replaces. A null object is refused (the selection
  // stays and a null object comes back), and so is every selection on the missing surface.
  Bitmap Select(const Bitmap& bitmap);
  Brush Select(const Brush& brush);
  Pen Select(const Pen& pen);
  Font Select(const Font& font);

  Bitmap SelectedBitmap() const;
  Brush SelectedBrush() const;
  Pen SelectedPen() const;
  Font SelectedFont() const;

  // Each setter hands back the value it replaces.
  ColorRef SetTextColor(ColorRef color);
  ColorRef TextColor() const;
  ColorRef SetBkColor(ColorRef color);
  ColorRef BkColor() const;
  BackgroundMode SetBkMode(BackgroundMode mode);
  BackgroundMode BkMode() const;

  // Drawing keeps inside a copy of `region` from now on (SelectClipRgn).
  void SelectClipRegion(const Region& region);
  // Drawing may touch the whole bitmap again (SelectClipRgn with no region).
  void RemoveClipRegion();
  // The clipping region; none when drawing is not clipped.
  std::optional<Region> ClipRegion() const;

  // Sets the current position that LineTo starts from and hands back the one before (MoveToEx).
  QPoint MoveTo(int x, int y);
  QPoint CurrentPosition() const;

  // The colour of a pixel; kClrInvalid outside the bitmap or its clipping region.
  ColorRef GetPixel(int x, int y) const;
  // Paints one pixel and gives the colour it now holds (on a monochrome bitmap, black or white);
  // kClrInvalid, and nothing painted, outside the bitmap or its clipping region.
  ColorRef SetPixel(int x, int y, ColorRef color);

 private:
  friend class drawing_internal::PixelTarget;
  struct State;
  explicit DeviceContext(std::unique_ptr<State> state);

  // The selected bitmap's pixels (nullptr on the missing surface), whether it is monochrome, and
  // the clipping region (nullptr for none), for the layer's drawing functions without copies.
  QImage* Pixels() const;
  bool IsMonochrome() const;
  const Region* Clip() const;

  std::unique_ptr<State> state_;
};

}  // namespace platform
