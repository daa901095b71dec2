// The font that tests draw and measure text in: DejaVu Sans from the Debian package
// fonts-dejavu-core, loaded from its file so that no desktop font set-up changes the figures.
// Needs a running QGuiApplication.
#pragma once

#include <QFontDatabase>
#include <QString>

namespace quorvant::testing {

inline constexpr char kTestFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr char kTestFontFamily[] = "DejaVu Sans";

// Registers the test font once and gives its family name; empty when the file cannot be loaded.
inline QString TestFontFamily() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(kTestFontFile);
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
  }();
  return family;
}

}  // namespace quorvant::testing
