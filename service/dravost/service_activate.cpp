// The activate step of the Service window.
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include "service/dravost/service.h"

namespace dravost {

namespace {

int TwipsToPixels(int twips, int dots_per_inch) {
  return (twips * dots_per_inch + 720) / 1440;
}

}  // namespace

// Runs once, when the window is first shown: a second run would hide the window again right after
// the tray icon or the Insert key showed it.
void Service::Activate() {
  if (activated_) {
    return;
  }
  activated_ = true;
  const int margin_x = TwipsToPixels(12, logicalDpiX());
  const int margin_y = TwipsToPixels(12, logicalDpiY());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().width() - width() - margin_x, margin_y);
  }
  shape_->setGeometry(0, 0, width(), height());
  setWindowState(Qt::WindowMinimized);
  show();
  hide();
  QGuiApplication::setApplicationDisplayName("");
  core_.Activate();
}

}  // namespace dravost
