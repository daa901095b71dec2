// kbdsim as scripts and later end-to-end tests use it, against this process's own copy of the
// library.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "corvanta/corvanta.h"
#include "testing/child_process.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"

namespace {

using quorvant::testing::BuiltProgram;
using quorvant::testing::ChildProcess;
using std::string_literals::operator""s;

class KbdsimTest : public ::testing::Test {
 protected:
  // Reads what the keyboard sends until count bytes came or two seconds passed.
  static std::string ReadKeys(int32_t port, size_t count) {
    std::string bytes;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (bytes.size() < count && std::chrono::steady_clock::now() < end) {
      if (Sbuff(port) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      bytes += static_cast<char>(SgetC(port));
    }
    return bytes;
  }

  static void SendDisplayLine(int32_t port, int line, const std::string& text16) {
    SputC(port, 0x02);
    SputC(port, line);
    SputS(port, (text16 + "\x03").c_str());
  }

  quorvant::testing::ScratchFolder scratch_;
  const std::string dir_ = scratch_.Path();
  quorvant::testing::ScopedEnvironment port_dir_variable_{"CORVANTA_PORT_DIR",
                                                          (dir_ + "/ports").c_str()};
};

TEST_F(KbdsimTest, SendsKeysAfterTheGreetingAndShowsAndKeepsWhatItReceives) {
  std::string dump = dir_ + "/received";
  ChildProcess kbdsim(BuiltProgram("bin", "kbdsim"),
                      {"--port", "2", "--after-lines", "2", "--pause", "50", "--linger", "300",
                       "--dump", dump, "7", "42"});
  std::optional<std::string> ready = kbdsim.ReadLine();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->rfind("ready: COM2 -> /dev/pts/", 0), 0u) << *ready;
  ASSERT_EQ(OpenPort(2, 9600, 'n', 8, 1), 1);

  SendDisplayLine(2, 0, "RMX - Keyboard  ");
  SendDisplayLine(2, 1, "Initialized     ");
  EXPECT_EQ(ReadKeys(2, 7),
            "\x02"
            "7\x03\x02"
            "42\x03");
  SputS(2, "\x06?");

  std::vector<std::string> lines;
  while (std::optional<std::string> line = kbdsim.ReadLine()) {
    lines.push_back(*line);
  }
  EXPECT_EQ(kbdsim.Wait(), 0);
  ClosePort(2);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"line 0: |RMX - Keyboard  |", "line 1: |Initialized     |",
                                      "sent key 7", "sent key 42", "bytes: 06 3F"}));
  std::ifstream file(dump, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
            "\x02\x00RMX - Keyboard  \x03\x02\x01Initialized     \x03\x06?"s);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir_ + "/ports/COM2")));
}

TEST_F(KbdsimTest, TakesKeysFromStandardInputUntilItCloses) {
  ChildProcess kbdsim(BuiltProgram("bin", "kbdsim"),
                      {"--port", "3", "--pause", "0", "--linger", "100"});
  ASSERT_TRUE(kbdsim.ReadLine());
  ASSERT_EQ(OpenPort(3, 9600, 'n', 8, 1), 1);
  kbdsim.Write("12\n");
  EXPECT_EQ(kbdsim.ReadLine(), "sent key 12");
  kbdsim.Write("x1\n999\n");
  EXPECT_EQ(kbdsim.ReadLine(), "sent key 999");
  EXPECT_EQ(ReadKeys(3, 9),
            "\x02"
            "12\x03\x02"
            "999\x03");
  EXPECT_EQ(kbdsim.Wait(), 0);
  ClosePort(3);
}

TEST_F(KbdsimTest, AClosedStandardInputIsNoKeyboardAndItEndsAfterItsLinger) {
  auto start = std::chrono::steady_clock::now();
  ChildProcess kbdsim(
      "/bin/sh", {"-c", "exec \"$0\" --port 4 --linger 100 <&-", BuiltProgram("bin", "kbdsim")});
  std::optional<std::string> ready = kbdsim.ReadLine();
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->rfind("ready: COM4 -> /dev/pts/", 0), 0u) << *ready;
  EXPECT_EQ(kbdsim.ReadLine(), std::nullopt);
  ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(kbdsim.Wait(), 0);
}

TEST_F(KbdsimTest, RefusesWhatIsNotAKey) {
  ChildProcess kbdsim(BuiltProgram("bin", "kbdsim"), {"12a"});
  EXPECT_EQ(kbdsim.ReadLine(), std::nullopt);
  EXPECT_EQ(kbdsim.Wait(), 1);
}

}  // namespace
