// dravost: the keyboard service.
#include <QApplication>

#include "service/dravost/no_display.h"
#include "service/dravost/run_dravost.h"

int main(int argc, char* argv[]) {
  dravost::ChooseQtPlatform();
  QApplication application(argc, argv);
  return dravost::RunDravost(application, argc, argv);
}
