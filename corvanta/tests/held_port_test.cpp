#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "corvanta/port_table.h"
#include "corvanta/tests/pty_port.h"

extern char** environ;

namespace corvanta {
namespace {

using testing::PtyPort;

// corvanta_port_holder, running with its standard input and output on pipes.
class PortHolder {
 public:
  explicit PortHolder(int16_t port) {
    std::string program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "corvanta_port_holder";
    std::string argument = std::to_string(port);
    int to_child[2];
    int from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    char* argv[] = {program.data(), argument.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
      ADD_FAILURE() << "cannot start " << program;
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(to_child[0]);
    close(from_child[1]);
    stdin_ = to_child[1];
    stdout_ = from_child[0];
  }

  ~PortHolder() { Finish(); }

  // What OpenPort gave in the holder.
  std::string Result() {
    std::string line;
    char c;
    while (read(stdout_, &c, 1) == 1 && c != '\n') {
      line += c;
    }
    return line;
  }

  // Lets the holder close its port and end.
  void Finish() {
    if (stdin_ >= 0) {
      close(stdin_);
      stdin_ = -1;
    }
    if (pid_ > 0) {
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (stdout_ >= 0) {
      close(stdout_);
      stdout_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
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

}  // namespace
}  // namespace corvanta
