// Velmora on an X server, as a desktop shows it: every window bears exactly the caption the
// program gives it, and message boxes bear the program's name. The test plays the window manager:
// it notes the title of each window of Velmora as it is mapped and closes it, until the program
// has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "config/velmora/tests/mapped_windows.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/service_manager/service_settings.h"
#include "testing/child_process.h"
#include "testing/pty_port.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
using quorvant::testing::ScopedEnvironment;

TEST(VelmoraOnTheDesktop, WindowsBearTheirCaptionsAndBoxesTheProgramsName) {
  MappedWindows windows;
  if (std::getenv("DISPLAY") == nullptr || !windows.Connected()) {
    GTEST_SKIP() << "needs an X server (DISPLAY)";
  }
  quorvant::testing::ScratchFolder folder;
  const std::string store = (folder.Path() / "settings.db").string();
  // The RMX-128 editor, which the chooser closed without "OK" opens, tells its mode in a box.
  platform::ServiceSettings(store, keyboards::ServiceKeyPath())
      .Save("QUORVANT_KEYB128", std::string(keyboards::kProgValue), "0");
  quorvant::testing::PtyPort keyboard(1);
  ScopedEnvironment settings("QUORVANT_SETTINGS", store.c_str());
  ScopedEnvironment manager("QUORVANT_SYSTEMCTL", "/bin/false");
  ScopedEnvironment platform("QT_QPA_PLATFORM", "xcb");
  quorvant::testing::ChildProcess velmora(quorvant::testing::BuiltProgram("bin", "velmora"), {});

  // The editor comes last: closing it ends the program.
  std::vector<std::string> titles;
  while (titles.empty() || titles.back() != "Setup Keyboard") {
    const std::optional<unsigned long> window = windows.Next("velmora", 20s);
    if (!window) {
      break;
    }
    titles.push_back(windows.Title(*window));
    windows.Close(*window);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Dialog Caption", "Velmora", "Setup Keyboard"}));
  EXPECT_EQ(velmora.Wait(), 0);
}

}  // namespace
}  // namespace velmora::testing
