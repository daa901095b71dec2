// Text drawn and measured in the surface's font (gdi_objects.h), text colour and background mode.
//
// Layout rules:
// - CR LF, a lone CR and a lone LF each end a line; the text after the last one is one more line,
//   empty or not. An empty text has no lines.
// - Unless kDtNoPrefix is given, "&&" shows one "&", an "&" before another character shows that
//   character underlined, and an "&" at the very end shows nothing. Pairs are taken from the left.
// - With kDtWordBreak, a line longer than the rectangle's width breaks before the word that does
//   not fit, and the blanks at the break are dropped; a word wider than the rectangle stands on a
//   line of its own and is not cut. Words are separated by blanks.
// - Lines are the font's height (ascent plus descent) apart, the first at the rectangle's top;
//   each line is aligned left, centred ((width - line width) / 2, cut toward zero) or right in the
//   rectangle. A line's width is Qt's advance of its characters.
// - Drawing paints only inside the rectangle unless kDtNoClip is given. In opaque background mode
//   each line's box (its width by the line height) is first filled with the background colour.
//   Glyphs are Qt's, anti-aliased on colour surfaces.
#pragma once

#include <QString>

#include "platform/drawing/gdi_types.h"

namespace platform {

class DeviceContext;

enum DrawTextFormat : unsigned {
  kDtLeft = 0x0,
  kDtCenter = 0x1,
  kDtRight = 0x2,
  kDtWordBreak = 0x10,
  kDtNoClip = 0x100,
  kDtCalcRect = 0x400,
  kDtNoPrefix = 0x800,
};

// Draws `text` in `rect`, or with kDtCalcRect draws nothing and sets the rectangle's right to its
// left plus the widest line's width and its bottom to its top plus the text's height. Returns the
// text's height (the number of lines times the line height); 0 on the missing surface, which
// leaves the rectangle as it is.
int DrawText(DeviceContext& dc, const QString& text, Rect& rect, unsigned format);

}  // namespace platform
