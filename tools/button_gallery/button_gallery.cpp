// button-gallery FOLDER: writes the gallery's PNG pictures into FOLDER (made when missing) and
// prints the path of each. Without a display it draws on Qt's offscreen platform.
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <iostream>

#include "tools/button_gallery/layer_test_card.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: button-gallery FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) {
    std::cerr << "button-gallery: cannot make the folder " << argv[1] << "\n";
    return 1;
  }
  const QString path = folder.filePath("layer-test-card.png");
  const QImage card = button_gallery::LayerTestCard(2);
  if (card.isNull() || !card.save(path, "PNG")) {
    std::cerr << "button-gallery: cannot write " << path.toStdString() << "\n";
    return 1;
  }
  std::cout << path.toStdString() << "\n";
  return 0;
}
