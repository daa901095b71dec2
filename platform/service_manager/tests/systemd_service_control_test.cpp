#include "platform/service_manager/systemd_service_control.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/service_manager/service_manager_client.h"
#include "platform/service_manager/systemctl.h"
#include "platform/service_manager/unit_file.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"
#include "testing/systemd_verify.h"

namespace platform {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test drives a control whose systemctl is a fake that logs its arguments, one call a line,
// and exits with the code in the file "exit_code" beside it.
class SystemdServiceControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    systemctl_ = folder_.Path() / "systemctl";
    std::ofstream(systemctl_) << "#!/bin/sh\n"
                                 "here=$(dirname \"$0\")\n"
                                 "echo \"$*\" >> \"$here/systemctl.log\"\n"
                                 "exit $(cat \"$here/exit_code\")\n";
    std::filesystem::permissions(systemctl_, std::filesystem::perms::owner_all);
    SetSystemctlExit(0);
    control_ = MakeControl(folder_.Path() / "bin" / "dravost");
  }

  std::unique_ptr<SystemdServiceControl> MakeControl(std::filesystem::path program) {
    auto control = std::make_unique<SystemdServiceControl>(
        SystemdPaths{systemctl_, UnitFolder(), std::move(program)}, folder_.Path() / "settings.db",
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\QVTDRAVOST");
    control->SetDisplayName("Quorvant Serial Keyboard Service v3.00");
    control->SetServiceName("QVTDRAVOST");
    return control;
  }

  void SetSystemctlExit(int code) { std::ofstream(folder_.Path() / "exit_code") << code; }
  std::string SystemctlLog() const { return ReadText(folder_.Path() / "systemctl.log"); }
  std::filesystem::path UnitFolder() const { return folder_.Path() / "config/systemd/user"; }
  std::filesystem::path UnitFile() const { return UnitFolder() / "qvtdravost.service"; }

  quorvant::testing::ScratchFolder folder_;
  std::filesystem::path systemctl_;
  std::unique_ptr<SystemdServiceControl> control_;
};

TEST_F(SystemdServiceControlTest, InstallWritesAndEnablesTheUnit) {
  ASSERT_TRUE(control_->Install());
  EXPECT_EQ(ReadText(UnitFile()),
            "[Unit]\n"
            "Description=Quorvant Serial Keyboard Service v3.00\n"
            "PartOf=graphical-session.target\n"
            "After=graphical-session.target\n"
            "\n"
            "[Service]\n"
            "Type=notify\n"
            "ExecStart=\"" +
                (folder_.Path() / "bin/dravost").string() +
                "\"\n"
                "\n"
                "[Install]\n"
                "WantedBy=graphical-session.target\n");
  EXPECT_EQ(SystemctlLog(), "--user enable qvtdravost.service\n");

  EXPECT_TRUE(control_->Install()) << "installing again renews the registration";
  EXPECT_TRUE(std::filesystem::exists(UnitFile()));
}

TEST_F(SystemdServiceControlTest, UninstallDisablesAndRemovesTheUnit) {
  ASSERT_TRUE(control_->Install());
  EXPECT_TRUE(control_->Uninstall());
  EXPECT_FALSE(std::filesystem::exists(UnitFile()));
  EXPECT_EQ(SystemctlLog(),
            "--user enable qvtdravost.service\n"
            "--user disable qvtdravost.service\n"
            "--user daemon-reload\n");

  std::string log = SystemctlLog();
  EXPECT_FALSE(control_->Uninstall()) << "nothing is installed any more";
  EXPECT_EQ(SystemctlLog(), log) << "and the manager is not asked";
}

TEST_F(SystemdServiceControlTest, RefusalByTheManagerChangesNothing) {
  SetSystemctlExit(1);
  EXPECT_FALSE(control_->Install());
  EXPECT_FALSE(std::filesystem::exists(UnitFile())) << "a refused new unit is taken away";

  SetSystemctlExit(0);
  ASSERT_TRUE(control_->Install());
  SetSystemctlExit(1);
  EXPECT_FALSE(control_->Uninstall());
  EXPECT_TRUE(std::filesystem::exists(UnitFile())) << "a unit the manager still uses stays";
  EXPECT_FALSE(control_->Install());
  EXPECT_TRUE(std::filesystem::exists(UnitFile())) << "a renewal that fails keeps the unit";
}

TEST_F(SystemdServiceControlTest, ManagerIsMissing) {
  std::filesystem::remove(systemctl_);
  EXPECT_FALSE(control_->Install());
  EXPECT_FALSE(std::filesystem::exists(UnitFile()));
  control_->Stop();
}

TEST_F(SystemdServiceControlTest, StopAsksTheManagerWithoutWaiting) {
  control_->Stop();
  EXPECT_EQ(SystemctlLog(), "--user --no-block stop qvtdravost.service\n");
}

TEST_F(SystemdServiceControlTest, UnfitNamesAndProgramsInstallNothing) {
  for (const char* name : {"", "../QVTDRAVOST", "QVT DRAVOST", "QVT;reboot", ".hidden"}) {
    control_->SetServiceName(name);
    EXPECT_FALSE(control_->Install()) << name;
  }
  for (const char* program : {"dravost", "/opt/dra\nvost"}) {
    auto control = MakeControl(program);
    EXPECT_FALSE(control->Install()) << program;
  }
  EXPECT_FALSE(std::filesystem::exists(UnitFolder()));
  EXPECT_EQ(SystemctlLog(), "");
}

// The configuration program's requests: the manager's answer comes back as it is, and a request
// that cannot name a unit or reach the manager is a failure too.
TEST_F(SystemdServiceControlTest, ClientAsksWithoutWaitingAndGivesTheManagersStatus) {
  quorvant::testing::ScopedEnvironment variable("QUORVANT_SYSTEMCTL", systemctl_.c_str());
  SystemctlServiceManagerClient client;
  EXPECT_EQ(client.StopService("QVTDRAVOST"), 0);
  SetSystemctlExit(5);
  EXPECT_EQ(client.StartService("QVTDRAVOST"), 5);
  EXPECT_EQ(client.StartService("QVT;reboot"), SystemctlServiceManagerClient::kServiceNameUnfit);
  EXPECT_EQ(SystemctlLog(),
            "--user --no-block stop qvtdravost.service\n"
            "--user --no-block start qvtdravost.service\n");

  std::filesystem::remove(systemctl_);
  EXPECT_EQ(client.StopService("QVTDRAVOST"), kSystemctlDidNotRun);
}

TEST(UnitFileText, ProgramAndNameStayWhatTheyAre) {
  std::string text = *UnitFileText("50% off\nExecStart=/bin/false\\", "/opt/my dir/1%$HOME");
  EXPECT_NE(text.find("\nDescription=50%% off ExecStart=/bin/false\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nExecStart=\"/opt/my dir/1%%$HOME\"\n"), std::string::npos) << text;
}

// The unit runs the program at any path that systemd can carry, as systemd itself confirms where
// it is installed; a path it cannot carry is refused before anything is written or enabled.
TEST_F(SystemdServiceControlTest, ProgramPathsAreWrittenAsSystemdReadsThemOrRefused) {
  const struct {
    const char* folder;
    bool fit;
  } cases[] = {
      {"my programs", true},        {"1%n$HOME", true},     {"caf\xc3\xa9;&|*?[]~#=@!^", true},
      {"say \"hi\"", false},        {"back\\slash", false}, {"it's", false},
      {"caf\xe9 (Latin-1)", false}, {"tab\there", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path program = folder_.Path() / c.folder / "dravost";
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::filesystem::remove(UnitFile());
    std::filesystem::remove(folder_.Path() / "systemctl.log");
    auto control = MakeControl(program);
    ::testing::internal::CaptureStderr();
    const bool installed = control->Install();
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (!c.fit) {
      EXPECT_FALSE(installed);
      EXPECT_FALSE(std::filesystem::exists(UnitFile()));
      EXPECT_EQ(SystemctlLog(), "");
      EXPECT_NE(log.find("holds a quote, an apostrophe, a backslash"), std::string::npos) << log;
      continue;
    }
    ASSERT_TRUE(installed) << log;
    std::string word = program.string();
    for (std::size_t at = word.find('%'); at != std::string::npos; at = word.find('%', at + 2)) {
      word.insert(at, "%");
    }
    EXPECT_NE(ReadText(UnitFile()).find("\nExecStart=\"" + word + "\"\n"), std::string::npos);
    if (std::optional<quorvant::testing::UnitVerdict> verdict =
            quorvant::testing::VerifyUserUnit(UnitFile())) {
      EXPECT_TRUE(verdict->accepted) << verdict->said;
    }
  }
}

TEST(SystemdPaths, ComeFromTheEnvironment) {
  SystemdPaths paths;
  {
    quorvant::testing::ScopedEnvironment systemctl("QUORVANT_SYSTEMCTL", "/opt/fake/systemctl");
    quorvant::testing::ScopedEnvironment config_home("XDG_CONFIG_HOME", "/tmp/config-home");
    paths = SystemdPaths::FromEnvironment();
  }
  EXPECT_EQ(paths.systemctl, "/opt/fake/systemctl");
  EXPECT_EQ(paths.unit_folder, std::filesystem::path("/tmp/config-home/systemd/user"));
  EXPECT_EQ(paths.program, std::filesystem::canonical("/proc/self/exe"));

  quorvant::testing::ScopedEnvironment systemctl("QUORVANT_SYSTEMCTL", nullptr);
  quorvant::testing::ScopedEnvironment config_home("XDG_CONFIG_HOME", "relative/ignored");
  quorvant::testing::ScopedEnvironment home("HOME", "/home/someone");
  paths = SystemdPaths::FromEnvironment();
  EXPECT_EQ(paths.systemctl, "systemctl");
  EXPECT_EQ(paths.unit_folder, std::filesystem::path("/home/someone/.config/systemd/user"));
}

// The start tells systemd through the socket it names that the service is ready, and only when
// the service agreed to start.
TEST_F(SystemdServiceControlTest, StartReportsReadinessWhenAgreed) {
  int socket_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  ASSERT_GE(socket_fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = (folder_.Path() / "notify").string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  char message[64] = {};

  quorvant::testing::ScopedEnvironment notify_socket("NOTIFY_SOCKET", path.c_str());
  control_->Start();
  EXPECT_LT(recv(socket_fd, message, sizeof message, 0), 0) << "no handler agreed";

  QObject::connect(control_.get(), &ServiceControl::StartRequested,
                   [](bool& success) { success = true; });
  control_->Start();
  ASSERT_EQ(recv(socket_fd, message, sizeof message - 1, 0), 7);
  EXPECT_STREQ(message, "READY=1");
  EXPECT_EQ(std::getenv("NOTIFY_SOCKET"), nullptr) << "programs started later must not inherit it";
  close(socket_fd);
}

}  // namespace
}  // namespace platform
