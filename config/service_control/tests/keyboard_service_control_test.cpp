#include "config/service_control/keyboard_service_control.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/process_list/testing/fake_process_list.h"
#include "platform/service_manager/testing/fake_service_manager_client.h"
#include "testing/scratch_folder.h"

namespace velmora {
namespace {

// A copy of sleep under another name, running until the object goes.
class NamedProcess {
 public:
  // Returns once the child runs the copy: the exec closes the child's end of a close-on-exec pipe,
  // and so ends the parent's read.
  NamedProcess(const quorvant::testing::ScratchFolder& folder, const std::string& name) {
    const std::filesystem::path program = folder.Path() / name;
    std::filesystem::copy_file("/bin/sleep", program);
    int exec_done[2];
    if (pipe2(exec_done, O_CLOEXEC) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      execl(program.c_str(), program.c_str(), "30", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(exec_done[1]);
    char byte;
    while (pid_ > 0 && read(exec_done[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(exec_done[0]);
  }
  ~NamedProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

TEST(KeyboardServiceControl, FindsTheServiceByTheEndOfAnyProcessNameInAnyCase) {
  quorvant::testing::ScratchFolder folder;
  platform::ProcProcessList processes;
  platform::FakeServiceManagerClient manager;
  KeyboardServiceControl control(processes, manager);
  EXPECT_FALSE(control.IsProcessRunning("shoptill-DRAVOST"));
  NamedProcess running(folder, "ShopTill-DraVost");
  EXPECT_TRUE(control.IsProcessRunning(kServiceProcessName));
  EXPECT_TRUE(control.IsProcessRunning("shoptill-DRAVOST"));
  EXPECT_FALSE(control.IsProcessRunning("xshoptill-dravost"));
  EXPECT_FALSE(control.IsProcessRunning("dravos"));
}

TEST(KeyboardServiceControl, NoSnapshotIsNoProcess) {
  platform::FakeProcessList processes;
  platform::FakeServiceManagerClient manager;
  KeyboardServiceControl control(processes, manager);
  processes.SetNames({"Dravost"});
  EXPECT_TRUE(control.IsProcessRunning(kServiceProcessName));
  processes.FailSnapshots();
  EXPECT_FALSE(control.IsProcessRunning(kServiceProcessName));
}

TEST(KeyboardServiceControl, AsksTheManagerForTheServiceAndGivesItsAnswer) {
  platform::FakeProcessList processes;
  platform::FakeServiceManagerClient manager;
  KeyboardServiceControl control(processes, manager);
  EXPECT_EQ(control.StopKeyboardService(), 0);
  manager.SetResult(5);
  EXPECT_EQ(control.StartKeyboardService(), 5);
  EXPECT_EQ(manager.Requests(), (std::vector<std::string>{"stop QVTDRAVOST", "start QVTDRAVOST"}));
}

}  // namespace
}  // namespace velmora
