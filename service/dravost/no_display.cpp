#include "service/dravost/no_display.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace dravost {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

void ChooseQtPlatform() {
  if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
    return;
  }
  std::fprintf(stderr, "dravost: no display; the windows stay unshown and messages are logged\n");
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace dravost
