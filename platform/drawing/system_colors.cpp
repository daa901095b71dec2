#include "platform/drawing/system_colors.h"

#include <array>

namespace platform {

namespace {

// The classic "Windows Standard" scheme; index 25 has no colour.
constexpr std::array<QRgb, 31> kClassicScheme = {
    qRgb(212, 208, 200), qRgb(58, 110, 165),  qRgb(10, 36, 106),   qRgb(128, 128, 128),
    qRgb(212, 208, 200), qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(212, 208, 200), qRgb(212, 208, 200),
    qRgb(128, 128, 128), qRgb(10, 36, 106),   qRgb(255, 255, 255), qRgb(212, 208, 200),
    qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(0, 0, 0),       qRgb(212, 208, 200),
    qRgb(255, 255, 255), qRgb(64, 64, 64),    qRgb(212, 208, 200), qRgb(0, 0, 0),
    qRgb(255, 255, 225), qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(166, 202, 240),
    qRgb(192, 192, 192), qRgb(10, 36, 106),   qRgb(212, 208, 200),
};

}  // namespace

QRgb GetSysColor(int index) {
  if (index < 0 || index >= static_cast<int>(kClassicScheme.size())) {
    return qRgb(0, 0, 0);
  }
  return kClassicScheme[index];
}

QRgb TranslateColor(uint32_t color) {
  constexpr uint32_t kSystemColorFlag = 0x80000000u;
  if ((color & 0xFF000000u) == kSystemColorFlag) {
    return GetSysColor(static_cast<int>(color & 0x00FFFFFFu));
  }
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace platform
