#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/process_list/process_list.h"
#include "testing/scratch_folder.h"

namespace platform {
namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ProcProcessList, ListsThisProgramByItsExecutablesBaseName) {
  std::optional<std::vector<std::string>> names = ProcProcessList().ExecutableNames();
  ASSERT_TRUE(names);
  EXPECT_TRUE(Holds(*names, "process_list_test"));
  EXPECT_GT(names->size(), 1u);
}

// A folder laid out like /proc: what the walk does with processes it cannot read fully, and with
// those of another user.
TEST(ProcProcessList, FallsBackToTheCommandNameAndSkipsProcessesThatAreGoneOrNotTheUsers) {
  constexpr uid_t kUser = 1000;
  quorvant::testing::ScratchFolder proc;
  const auto process = [&](const char* pid, uid_t user) {
    std::filesystem::create_directory(proc.Path() / pid);
    std::ofstream(proc.Path() / pid / "status")
        << "Name:\tx\nUmask:\t0022\nState:\tS (sleeping)\nUid:\t" << user << "\t" << user << "\t"
        << user << "\t" << user << "\n";
    return proc.Path() / pid;
  };
  std::filesystem::create_symlink("/usr/sbin/dravost (deleted)", process("12", kUser) / "exe");
  std::ofstream(process("13", kUser) / "comm") << "kworker/0:1\n";
  process("14", kUser);
  // A process that has ended and waits for its parent to reap it: no executable, its name kept.
  std::ofstream(process("15", kUser) / "comm") << "dravost\n";
  std::ofstream(proc.Path() / "15" / "stat") << "15 (dravost) Z 1 15 15 0 -1 4227596 0 0\n";
  // Other users' processes: one whose executable can be read, one known by its name only.
  std::filesystem::create_symlink("/usr/sbin/dravost", process("16", kUser + 1) / "exe");
  std::ofstream(process("17", 0) / "comm") << "dravost\n";
  // A process gone before its status was read.
  std::filesystem::create_directory(proc.Path() / "18");
  std::ofstream(proc.Path() / "18" / "comm") << "dravost\n";
  std::filesystem::create_directory(proc.Path() / "self");
  std::ofstream(proc.Path() / "uptime") << "1.0 1.0\n";

  std::optional<std::vector<std::string>> names =
      ProcProcessList(proc.Path(), kUser).ExecutableNames();
  ASSERT_TRUE(names);
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"dravost", "kworker/0:1"}));
}

TEST(ProcProcessList, NoFolderIsNoSnapshot) {
  EXPECT_EQ(ProcProcessList("/nonexistent/proc").ExecutableNames(), std::nullopt);
}

}  // namespace
}  // namespace platform
