// Velmora and Dravost together, as a shop meets them.
//
// The service runs with an RMX-98 on a pseudo-terminal. The scripted Velmora asks the service
// manager to stop it (a stand-in systemctl that sends it SIGTERM), takes the port once the service
// has let it go, gives keys their entries, writes the key map and the settings and exits. Its
// start request starts the service again, which plays the new entries into an X client of the test
// and echoes them on the keyboard's display. Another process named dravost runs all along, as
// another test's or another user's service does: Velmora must not take it for the service that
// keeps the keyboard's port.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "keyboards/frames/display_line_frame.h"
#include "keyboards/frames/memory_write_frame.h"
#include "keyboards/key_map_file/key_map_file.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/service_manager/service_settings.h"
#include "testing/child_process.h"
#include "testing/pty_port.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using quorvant::testing::ScopedEnvironment;

std::string Lines(const std::string& line0, const std::string& line1) {
  return *keyboards::DisplayLineFrame(0, line0) + *keyboards::DisplayLineFrame(1, line1);
}

std::string MemoryWrite(uint8_t address, uint8_t value) {
  const auto frame = keyboards::MemoryWriteFrame(0, address, value);
  return std::string(frame.begin(), frame.end());
}

class BothProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    focus_ = platform::XFocusWindow::Open(error_);
    if (!focus_) {
      GTEST_SKIP() << "needs an X server (DISPLAY): " << error_;
    }
    focus_->SetCapsLock(false);
    std::filesystem::create_directory(Path("elsewhere"));
    std::filesystem::copy_file("/bin/sleep", Path("elsewhere/dravost"));
    stranger_.emplace(Path("elsewhere/dravost"), std::vector<std::string>{"600"});
    WriteSystemctl();
    // The RMX-98 on COM1 with a key map in which key 5 types "old".
    std::array<std::string, keyboards::kKeyMapFileKeys> entries;
    entries[4] = "old";
    ASSERT_TRUE(keyboards::WriteKeyMapFile(Path("old.kcf"), entries));
    settings_.Save(kSection, "COM", "COM1");
    settings_.Save(kSection, "FNAME", Path("old.kcf"));
  }

  void TearDown() override {
    if (focus_) {
      Systemctl("stop");
      EXPECT_TRUE(ServiceEnded()) << Log();
    }
  }

  std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }

  // The service manager of this test: start runs the service in the background and keeps its
  // process number; stop sends it SIGTERM, as systemd does.
  void WriteSystemctl() {
    std::ofstream script(Path("systemctl"));
    script << "#!/bin/sh\n"
           << "case \"$3\" in\n"
           << "  stop) kill -TERM \"$(cat '" << Path("dravost.pid") << "')\" ;;\n"
           << "  start) QT_QPA_PLATFORM=offscreen '" << DRAVOST_PROGRAM << "' >>'"
           << Path("dravost.log") << "' 2>&1 </dev/null &\n"
           << "    echo $! >'" << Path("dravost.pid") << "' ;;\n"
           << "  *) exit 1 ;;\n"
           << "esac\n";
    script.close();
    chmod(Path("systemctl").c_str(), 0755);
  }

  void Systemctl(const std::string& verb) {
    quorvant::testing::ChildProcess(Path("systemctl"), {"--user", "--no-block", verb, "x"}).Wait();
  }

  // The service's process has ended within seconds. It is no child of the test, but a descriptor
  // of it becomes readable when it ends; a process that cannot be found has ended already.
  bool ServiceEnded() {
    const int process = static_cast<int>(syscall(SYS_pidfd_open, ServicePid(), 0));
    if (process < 0) {
      return true;
    }
    pollfd ended{process, POLLIN, 0};
    const bool done = poll(&ended, 1, 10'000) == 1;
    close(process);
    return done;
  }

  pid_t ServicePid() {
    std::ifstream file(Path("dravost.pid"));
    pid_t pid = 0;
    file >> pid;
    return pid;
  }

  std::string Log() {
    std::ifstream log(Path("dravost.log"));
    return std::string(std::istreambuf_iterator<char>(log), {});
  }

  static constexpr const char* kSection = "QUORVANT_KEYB98";
  std::string error_;
  std::unique_ptr<platform::XFocusWindow> focus_;
  quorvant::testing::ScratchFolder folder_;
  std::optional<quorvant::testing::ChildProcess> stranger_;
  quorvant::testing::PtyPort rmx_{1};
  ScopedEnvironment store_{"QUORVANT_SETTINGS", Path("settings.db").c_str()};
  ScopedEnvironment systemctl_{"QUORVANT_SYSTEMCTL", Path("systemctl").c_str()};
  ScopedEnvironment keyboard_{"QUORVANT_KEYBOARD", "x11"};
  ScopedEnvironment config_{"XDG_CONFIG_HOME", folder_.Path().c_str()};
  platform::ServiceSettings settings_{Path("settings.db"), keyboards::ServiceKeyPath()};
};

TEST_F(BothProgramsTest, VelmoraSetsUpTheKeyboardThatTheServiceThenPlays) {
  Systemctl("start");
  const std::string greeting = Lines("RMX - Keyboard", "Initialized");
  ASSERT_EQ(rmx_.Receive(38, 10s), greeting) << Log();

  quorvant::testing::ChildProcess velmora(
      quorvant::testing::BuiltProgram("bin", "velmora-scripted-run"),
      {"--model", "1", "--key", "5=hello", "--key", "12=Key Return", "--write-map",
       Path("new.kcf")});
  // Velmora opens the port only once the service has let it go, and sends the handshake and mode.
  EXPECT_EQ(rmx_.Receive(12, 20s), MemoryWrite(0, 0x01) + MemoryWrite(1, 0x01)) << Log();
  EXPECT_EQ(velmora.Wait(), 0);
  EXPECT_EQ(settings_.Get(kSection, "FNAME", ""), Path("new.kcf"));
  EXPECT_EQ(settings_.Get(kSection, "PROG", ""), "0");

  ASSERT_EQ(rmx_.Receive(38, 10s), greeting) << "started again: " << Log();
  rmx_.Send(
      "\x02"
      "5\x03");
  EXPECT_EQ(rmx_.Receive(38), Lines("hello", "KEY -5")) << Log();
  rmx_.Send(
      "\x02"
      "12\x03");
  EXPECT_EQ(rmx_.Receive(38), Lines("Key Return", "KEY -12")) << Log();
  const auto presses = focus_->WaitForKeyPresses(6, 5s);
  EXPECT_EQ(focus_->Text(), "hello\r") << Log();
  ASSERT_EQ(presses.size(), 6u);
  EXPECT_EQ(presses.back().keysym, static_cast<unsigned long>(XK_Return));
}

}  // namespace
