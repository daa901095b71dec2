// velmora: the configuration program of the keyboards.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "config/velmora/velmora.h"

int main(int argc, char* argv[]) {
  // Velmora asks its user at every step: without a desktop there is nobody to ask.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("QT_QPA_PLATFORM") == nullptr) {
    std::fprintf(stderr, "velmora: no display; start it in your desktop session\n");
    return 1;
  }
  QApplication application(argc, argv);
  // The name that message boxes bear. A display name would be added to every window's title.
  application.setApplicationName("Velmora");
  return velmora::RunVelmora(application);
}
