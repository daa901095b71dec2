#include "platform/dialog_session/dialog_session.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {

bool CanShowDialogs() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    return false;
  }
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace platform
