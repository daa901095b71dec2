#include "platform/property_bag/user_control_host.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/property_bag/twips.h"

namespace platform {

ScreenMetrics PrimaryScreenMetrics() {
  ScreenMetrics metrics;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    metrics.width = screen->geometry().width();
    metrics.height = screen->geometry().height();
    metrics.twips_per_pixel_x =
        TwipsPerPixel(static_cast<int>(std::lround(screen->logicalDotsPerInchX())));
    metrics.twips_per_pixel_y =
        TwipsPerPixel(static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
  }
  return metrics;
}

QWidget* ContainerOf(const QWidget& control) {
  return control.parentWidget();
}

QWidget* ParentFormOf(const QWidget& control) {
  return control.window();
}

QFont ParentFormFont(const QWidget& control) {
  return ParentFormOf(control)->font();
}

uint32_t ParentFormBackColor(const QWidget& control) {
  const QWidget* form = ParentFormOf(control);
  if (!form->testAttribute(Qt::WA_SetPalette)) {
    return 0x8000000F;
  }
  const QColor color = form->palette().color(QPalette::Window);
  return static_cast<uint32_t>(color.red() | color.green() << 8 | color.blue() << 16);
}

}  // namespace platform
