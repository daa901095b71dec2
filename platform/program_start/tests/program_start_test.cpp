#include "platform/program_start/program_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace platform {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, WindowsRules) {
  struct Case {
    std::string line;
    Args arguments;
  };
  const std::vector<Case> cases = {
      {"notepad.exe", {"notepad.exe"}},
      {"  notepad.exe  a.txt ", {"notepad.exe", "a.txt"}},
      {"prog a\tb", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" one", {"C:\\Program Files\\x.exe", "one"}},
      {"\"unclosed name", {"unclosed name"}},
      {"prog \"a b\" c", {"prog", "a b", "c"}},
      {"prog a\"b c\"d", {"prog", "ab cd"}},
      {"prog \"\"", {"prog", ""}},
      {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
      {"prog a\\\\b", {"prog", "a\\\\b"}},
      {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},
      {"prog a\\\"b", {"prog", "a\"b"}},
      {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
      {"prog ; rm -rf x | y", {"prog", ";", "rm", "-rf", "x", "|", "y"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
  }
}

class StartProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("program_start_test." + std::to_string(getpid()) + "." +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  bool WaitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::filesystem::exists(path);
  }

  std::filesystem::path dir_;
};

// The arguments reach the program as they were split, none of them seen by a shell.
TEST_F(StartProgramTest, StartsTheProgramDirectlyWithItsArguments) {
  const auto script = dir_ / "leave file.sh";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const auto out = dir_ / "out";
  ASSERT_TRUE(StartProgram("\"" + script.string() + "\" " + out.string() + " \"a b\" $HOME;x"));
  ASSERT_TRUE(WaitForFile(out));
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, out.string() + "|a b|$HOME;x|");
}

TEST_F(StartProgramTest, NothingToStartOrAMissingProgramIsLoggedAndReported) {
  for (const std::string& line :
       {std::string(), std::string("  "), "\"" + (dir_ / "no such program").string() + "\" x"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(StartProgram(line));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("program start:"), std::string::npos)
        << line;
  }
}

}  // namespace
}  // namespace platform
