// button-gallery FOLDER: writes the gallery's PNG pictures (the drawing layer's test card, the
// button's overview, a sheet per look, and the on-screen keyboard as it loads and after its lock
// key) into FOLDER (made when missing) and prints the path of each. Without a display it draws on
// Qt's offscreen platform.
#include <QApplication>
#include <QDir>
#include <QString>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

#include "service/button_gallery/button_sheets.h"
#include "service/button_gallery/keyboard_pictures.h"
#include "service/button_gallery/layer_test_card.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: button-gallery FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) {
    std::cerr << "button-gallery: cannot make the folder " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::pair<QString, QImage>> pictures{
      {"layer-test-card.png", button_gallery::LayerTestCard(2)},
      {"button-overview.png", button_gallery::Overview()}};
  for (int style = 0; style <= 7; ++style) {
    pictures.emplace_back(QString("button-style-%1.png").arg(style),
                          button_gallery::StyleSheet(style));
  }
  pictures.emplace_back("onscreen-keyboard.png", button_gallery::KeyboardPicture(false));
  pictures.emplace_back("onscreen-keyboard-lock.png", button_gallery::KeyboardPicture(true));
  for (const auto& [name, picture] : pictures) {
    const QString path = folder.filePath(name);
    if (picture.isNull() || !picture.save(path, "PNG")) {
      std::cerr << "button-gallery: cannot write " << path.toStdString() << "\n";
      return 1;
    }
    std::cout << path.toStdString() << "\n";
  }
  return 0;
}
