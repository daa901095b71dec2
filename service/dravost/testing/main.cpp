// The test build of dravost: the program as users have it, with the test hook in it when
// QUORVANT_DRAVOST_TEST_FIFO names a FIFO.
#include <QApplication>
#include <memory>

#include "service/dravost/no_display.h"
#include "service/dravost/run_dravost.h"
#include "service/dravost/testing/test_hook.h"

int main(int argc, char* argv[]) {
  dravost::ChooseQtPlatform();
  QApplication application(argc, argv);
  std::unique_ptr<dravost::TestHook> test_hook = dravost::TestHook::FromEnvironment();
  dravost::ProgramSeams seams;
  if (test_hook) {
    seams.message_box = test_hook.get();
    seams.window_made = [&test_hook](QWidget& window) { test_hook->Attach(window); };
  }
  return dravost::RunDravost(application, argc, argv, seams);
}
