#include "platform/settings/user_config_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

std::filesystem::path UserConfigFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // This Qt takes a relative XDG_CONFIG_HOME as it stands.
  if (!QDir::isAbsolutePath(folder)) {
    folder = QDir::homePath() + "/.config";
  }
  return QFile::encodeName(folder).toStdString();
}

}  // namespace platform
