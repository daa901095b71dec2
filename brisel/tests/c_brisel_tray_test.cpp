#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>

#include "brisel/c_brisel.h"
#include "brisel/tests/x_user.h"

namespace {

// Lets Qt run until `done` holds or `ms` milliseconds have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) {
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

// The window through which Qt shows the tray icon, once the notification area has taken it in.
unsigned long DockedIconWindow(const XUser& user) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 &&
        user.SeesDocked(widget->winId())) {
      return widget->winId();
    }
  }
  return 0;
}

TEST(BriselTrayTest, IconAppearsInTheNotificationAreaAndADoubleClickIsRaised) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    GTEST_SKIP() << "needs an X server: DISPLAY is not set";
  }
  const QString trayer = QStandardPaths::findExecutable("trayer");
  if (trayer.isEmpty()) {
    GTEST_SKIP() << "needs trayer, a notification area for the X server";
  }
  XUser user;
  if (!user.Connected()) {
    GTEST_SKIP() << "cannot reach the X server on DISPLAY " << std::getenv("DISPLAY");
  }
  int argc = 1;
  char name[] = "brisel_tray_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  QProcess tray_host;
  const auto stop_tray_host = qScopeGuard([&tray_host] {
    if (tray_host.state() != QProcess::NotRunning) {
      tray_host.kill();
      tray_host.waitForFinished(5000);
    }
  });
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_host.start(trayer, {"--edge", "top", "--align", "right", "--widthtype", "request",
                             "--height", "32", "--SetDockType", "false"});
    ASSERT_TRUE(tray_host.waitForStarted(5000)) << "trayer did not start";
  }
  ASSERT_TRUE(WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000))
      << "no notification area appeared";

  auto control = std::make_unique<brisel::cBrisel>();
  int double_clicks = 0;
  QObject::connect(control.get(), &brisel::cBrisel::MouseDblClick,
                   [&double_clicks](qint16 button, qint32 id) {
                     EXPECT_EQ(button, 1);
                     EXPECT_EQ(id, 0);
                     ++double_clicks;
                   });
  control->InitProperties();
  control->SetTrayTip("Keyboard Service Version 1.02");
  control->SetInTray(true);

  // Right after docking, Qt may still make the icon's window anew for the tray host's visual;
  // a user whose first double click found no icon would simply click again.
  for (int attempt = 0; attempt < 5 && double_clicks == 0; ++attempt) {
    unsigned long icon = 0;
    ASSERT_TRUE(WaitFor([&] { return (icon = DockedIconWindow(user)) != 0; }, 10000))
        << "the icon did not appear in the notification area";
    user.DoubleClick(icon);
    WaitFor([&] { return double_clicks > 0; }, 1000);
  }
  EXPECT_EQ(double_clicks, 1) << "a double click on the icon raised no single MouseDblClick";

  control.reset();
  EXPECT_TRUE(WaitFor([&] { return DockedIconWindow(user) == 0; }, 5000))
      << "the icon stayed after the control ended";
}

}  // namespace
