// The drawing objects that a surface holds selected: brushes, pens and fonts. Each is a small
// value; copies are independent and nothing needs freeing by hand. A null object (made by the
// default constructor) is what a refused selection hands back.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/drawing/gdi_types.h"

namespace platform {

// A solid brush: it fills with one colour.
class Brush {
 public:
  Brush() = default;
  static Brush Solid(ColorRef color);

  bool IsNull() const { return !color_.has_value(); }
  ColorRef Color() const { return color_.value_or(0); }

 private:
  std::optional<ColorRef> color_;
};

// Pen styles: solid; a dash of 18 pixels and a gap of 6; a dot of 3 pixels and a gap of 3.
enum class PenStyle { kSolid = 0, kDash = 1, kDot = 2 };

// A pen of a style, a width and a colour. A width below 1 is 1. A pen wider than one pixel is
// always solid: each pixel of its line becomes a square of width by width pixels whose top-left
// corner is (width - 1) / 2 pixels up and left of it.
class Pen {
 public:
  Pen() = default;
  static Pen Make(PenStyle style, int width, ColorRef color);

  bool IsNull() const { return !valid_; }
  PenStyle Style() const { return width_ > 1 ? PenStyle::kSolid : style_; }
  int Width() const { return width_; }
  ColorRef Color() const { return color_; }

 private:
  bool valid_ = false;
  PenStyle style_ = PenStyle::kSolid;
  int width_ = 1;
  ColorRef color_ = 0;
};

// A font description as the platform gives it (LOGFONT). Of its fields the layer uses:
// - height: below 0, the character height in pixels (the em size); above 0, the cell height (the
//   font's ascent plus descent) in pixels; 0, the default of 13 pixels; sizes stop at
//   kMaxFontPixels;
// - weight: 1 to 1000, 400 normal and 700 bold; 0 is normal;
// - italic, underline, strike_out: set when not 0;
// - face_name: the font family, at most 31 characters; an empty or unknown name gives Qt's
//   default family.
// width, escapement, orientation, the precisions, quality and pitch_and_family are kept but not
// used: characters keep their natural width and run left to right.
struct LogFont {
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strike_out = 0;
  uint8_t char_set = 0;
  uint8_t out_precision = 0;
  uint8_t clip_precision = 0;
  uint8_t quality = 0;
  uint8_t pitch_and_family = 0;
  QString face_name;
};

inline constexpr int kMaxFontPixels = 8192;

// A font made from a LogFont (CreateFontIndirect). Making one needs a running QGuiApplication.
class Font {
 public:
  Font() = default;
  static Font FromLogFont(const LogFont& description);

  bool IsNull() const { return !description_.has_value(); }
  LogFont Description() const { return description_.value_or(LogFont{}); }
  // The Qt font that draws and measures this font's text.
  const QFont& QtFont() const { return font_; }

 private:
  std::optional<LogFont> description_;
  QFont font_;
};

}  // namespace platform
