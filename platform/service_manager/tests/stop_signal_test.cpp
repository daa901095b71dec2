#include "platform/service_manager/stop_signal.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <csignal>

#include "platform/service_manager/systemd_service_control.h"
#include "testing/scratch_folder.h"

namespace platform {
namespace {

using SignalHandler = void (*)(int);

SignalHandler CurrentHandler() {
  struct sigaction action {};
  sigaction(SIGTERM, nullptr, &action);
  return action.sa_handler;
}

// The manager's SIGTERM reaches the running service as its stop request, on the event loop's
// thread, and the service's handler of SIGTERM is gone again once the control is.
TEST(StopSignal, ManagersStopRaisesTheStopRequest) {
  quorvant::testing::ScratchFolder folder;
  SignalHandler before = CurrentHandler();
  {
    SystemdServiceControl control(
        {"systemctl", folder.Path(), "/usr/bin/dravost"}, folder.Path() / "settings.db",
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\QVTDRAVOST");
    QSignalSpy stop_requests(&control, &ServiceControl::StopRequested);
    control.Start();
    ASSERT_NE(CurrentHandler(), before);
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(stop_requests.wait(5000));
    EXPECT_GE(stop_requests.count(), 1);
  }
  EXPECT_EQ(CurrentHandler(), before);
}

TEST(StopSignal, OnlyOneHoldsSigterm) {
  StopSignal first;
  StopSignal second;
  EXPECT_TRUE(first.Arm());
  EXPECT_TRUE(first.Arm());
  EXPECT_FALSE(second.Arm());
  QSignalSpy raised(&first, &StopSignal::Raised);
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(raised.wait(5000));
}

}  // namespace
}  // namespace platform
