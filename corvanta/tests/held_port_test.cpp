#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "corvanta/src/port_table.h"
#include "testing/child_process.h"
#include "testing/pty_port.h"

namespace corvanta {
namespace {

using quorvant::testing::PtyPort;

// corvanta_port_holder, which prints what OpenPort gave it and holds an opened port until its
// input closes.
class PortHolder {
 public:
  explicit PortHolder(int16_t port)
      : process_(quorvant::testing::BuiltProgram("tests", "corvanta_port_holder"),
                 {std::to_string(port)}) {}

  std::string Result() { return process_.ReadLine().value_or("(no answer)"); }
  void Finish() { process_.Wait(); }

 private:
  quorvant::testing::ChildProcess process_;
};

TEST(HeldPortTest, AnotherProcessCannotOpenAPortThisProcessHolds) {
  PtyPort line(1);
  ASSERT_EQ(ComOpen(1, 9600, 'n', 8, 1), 1);
  EXPECT_EQ(PortHolder(1).Result(), "0");
  ASSERT_NE(ComClose(1), 0);
  EXPECT_EQ(PortHolder(1).Result(), "1");
}

TEST(HeldPortTest, APortHeldElsewhereStaysClosedHereUntilItIsFree) {
  PtyPort line(3);
  PortHolder holder(3);
  ASSERT_EQ(holder.Result(), "1");
  EXPECT_EQ(ComOpen(3, 9600, 'n', 8, 1), 0);
  EXPECT_EQ(PortDevice(3), nullptr);
  holder.Finish();
  EXPECT_EQ(ComOpen(3, 9600, 'n', 8, 1), 1);
  ComClose(3);
}

// A user without root's rights, for whom the tty's own exclusive bar counts: the test's own user,
// or nobody when the test runs as root.
struct UnprivilegedUser {
  UnprivilegedUser() {
    if (geteuid() != 0) {
      return;
    }
    const passwd* nobody = getpwnam("nobody");
    uid = nobody != nullptr ? nobody->pw_uid : 65534;
    gid = nobody != nullptr ? nobody->pw_gid : 65534;
  }

  // Lets the user open the line's device through its link.
  void MayUse(const PtyPort& line) const {
    if (uid == 0) {
      return;
    }
    ASSERT_EQ(chown(line.SlavePath().c_str(), uid, gid), 0);
    std::filesystem::permissions(line.PortDir(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
  }

  // In a child process: becomes the user.
  bool Become() const {
    return uid == 0 || (setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0);
  }

  uid_t uid = 0;
  gid_t gid = 0;
};

// A child process of the test that opens the port as the user, tells what OpenPort gave it and,
// when it got the port, holds it until it is killed.
class UnprivilegedOpener {
 public:
  UnprivilegedOpener(const UnprivilegedUser& user, int16_t port) {
    int result[2];
    if (pipe2(result, O_CLOEXEC) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      char opened = user.Become() && ComOpen(port, 9600, 'n', 8, 1) == 1 ? '1' : '0';
      if (write(result[1], &opened, 1) == 1 && opened == '1') {
        while (true) {
          pause();
        }
      }
      _exit(0);
    }
    close(result[1]);
    result_ = result[0];
  }
  ~UnprivilegedOpener() {
    Kill();
    close(result_);
  }

  std::string Result() const {
    pollfd pfd{result_, POLLIN, 0};
    char opened = 0;
    if (poll(&pfd, 1, 5000) != 1 || read(result_, &opened, 1) != 1) {
      return "(no answer)";
    }
    return std::string(1, opened);
  }

  // Ends the process without ClosePort, as a crash does.
  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int result_ = -1;
};

TEST(HeldPortTest, AHolderKilledWithoutClosingLeavesThePortFree) {
  PtyPort line(6);
  UnprivilegedUser user;
  user.MayUse(line);
  UnprivilegedOpener holder(user, 6);
  ASSERT_EQ(holder.Result(), "1");
  EXPECT_EQ(UnprivilegedOpener(user, 6).Result(), "0");
  // The keyboard's end of the line stays open meanwhile.
  holder.Kill();
  EXPECT_EQ(UnprivilegedOpener(user, 6).Result(), "1");
}

}  // namespace
}  // namespace corvanta
