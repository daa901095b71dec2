// The activate step of the Service window.
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include "platform/property_bag/twips.h"
#include "service/dravost/service.h"

namespace dravost {

// Runs once, when the window is first shown: a second run would hide the window again right after
// the tray icon or the Insert key showed it.
void Service::Activate() {
  if (activated_) {
    return;
  }
  activated_ = true;
  // The size the window is shown in: Qt fits a window that nobody resized to its contents when it
  // is first shown, and until then its width is a default of no meaning.
  if (!testAttribute(Qt::WA_Resized)) {
    adjustSize();
  }
  const int margin_x = platform::TwipsToPixels(12, logicalDpiX());
  const int margin_y = platform::TwipsToPixels(12, logicalDpiY());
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
