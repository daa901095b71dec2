#pragma once

#include <QRgb>
#include <cstdint>

namespace platform {

// The platform's system colours by their classic indexes, in one fixed scheme so that drawing is
// the same on every desktop.
enum SystemColor : int {
  kColorScrollBar = 0,
  kColorBackground = 1,
  kColorActiveCaption = 2,
  kColorInactiveCaption = 3,
  kColorMenu = 4,
  kColorWindow = 5,
  kColorWindowFrame = 6,
  kColorMenuText = 7,
  kColorWindowText = 8,
  kColorCaptionText = 9,
  kColorActiveBorder = 10,
  kColorInactiveBorder = 11,
  kColorAppWorkspace = 12,
  kColorHighlight = 13,
  kColorHighlightText = 14,
  kColorBtnFace = 15,
  kColorBtnShadow = 16,
  kColorGrayText = 17,
  kColorBtnText = 18,
  kColorInactiveCaptionText = 19,
  kColorBtnHighlight = 20,
  kColor3DDkShadow = 21,
  kColor3DLight = 22,
  kColorInfoText = 23,
  kColorInfoBk = 24,
  kColorHotLight = 26,
  kColorGradientActiveCaption = 27,
  kColorGradientInactiveCaption = 28,
  kColorMenuHilight = 29,
  kColorMenuBar = 30,
};

// The colour of system colour `index`; an index the scheme does not know gives black.
QRgb GetSysColor(int index);

// A colour as the controls' colour properties hold it: 0x00BBGGRR, or 0x80000000 plus n for system
// colour n, which is looked up. Any other value in the top byte is ignored.
QRgb TranslateColor(uint32_t color);

}  // namespace platform
