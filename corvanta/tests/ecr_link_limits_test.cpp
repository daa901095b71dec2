// The cash-register link where a register, a caller or the threads of a host push it: responses
// too long or without end, endless noise, long silence, several threads, ports that answer nothing.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "corvanta/corvanta.h"
#include "corvanta/corvanta_host.h"
#include "corvanta/tests/ecrsim_process.h"

namespace corvanta {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using testing::Ecrsim;
using testing::PortFolder;
using testing::RecordingHost;

milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

class EcrLinkLimitsTest : public ::testing::Test {
 protected:
  std::string Script(const std::string& rules) {
    std::string path = folder_.Path() + "/script" + std::to_string(++scripts_);
    std::ofstream(path, std::ios::binary) << rules;
    return path;
  }

  PortFolder folder_;
  RecordingHost host_;
  int scripts_ = 0;
};

TEST_F(EcrLinkLimitsTest, AResponseLongerThanTheBufferIsRefusedAndTheNextOneTaken) {
  Ecrsim ecr(folder_, 1, {"--long-response", "1"});
  char* data = nullptr;
  EXPECT_EQ(GetPacket(1, "?/", &data), 0);
  EXPECT_EQ(CorvantaStringLength(data), 0u);
  CorvantaFreeString(data);
  EXPECT_EQ(ecr.ReportCount("got NAK", 1u), 1u);
  EXPECT_EQ(ecr.ReportCount("got ACK", 1u), 1u);
}

TEST_F(EcrLinkLimitsTest, EndlessBytesEndTheCallWithinTheirBounds) {
  struct Case {
    const char* misbehaviour;
    std::vector<std::string> arguments;
    // Noise: 5 s of bytes without STX. No ETX: the buffer fills, 2 s more for the ETX, NAK, then
    // 5 s of bytes without STX.
    milliseconds least;
    milliseconds most;
  };
  const std::vector<Case> cases = {
      {"endless noise", {"--noise", "forever"}, milliseconds(5000), milliseconds(6500)},
      {"no ETX", {"--no-etx"}, milliseconds(7000), milliseconds(8500)},
  };
  for (const Case& c : cases) {
    Ecrsim ecr(folder_, 2, c.arguments);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(ZeltEcrProg(2, "?/"), 103) << c.misbehaviour;
    milliseconds took = Since(start);
    EXPECT_GE(took, c.least) << c.misbehaviour;
    EXPECT_LE(took, c.most) << c.misbehaviour;
  }
}

TEST_F(EcrLinkLimitsTest, ASilentWaitBlocksInsteadOfSpinning) {
  Ecrsim ecr(folder_, 3, {"--silent"});
  timespec cpu_before{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_before);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(ZeltEcrProg(3, "?/"), 103);
  milliseconds took = Since(start);
  timespec cpu_after{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_after);
  double cpu_ms =
      (cpu_after.tv_sec - cpu_before.tv_sec) * 1e3 + (cpu_after.tv_nsec - cpu_before.tv_nsec) / 1e6;
  EXPECT_GE(took, milliseconds(2000));
  EXPECT_LT(took, milliseconds(2500));
  // A spinning wait burns the whole 2000 ms; blocking in turns of a millisecond costs a few
  // percent, and the sanitizers' build several times that.
  EXPECT_LT(cpu_ms, 0.25 * static_cast<double>(took.count()));
}

TEST_F(EcrLinkLimitsTest, TransactionsOnTwoPortsRunAtOnceFromTwoThreads) {
  Ecrsim first(folder_, 4, {"--script", Script("Q/\t00/00/00/first/**\n"), "--gap", "1500"});
  Ecrsim second(folder_, 5, {"--script", Script("Q/\t00/00/00/second/**\n"), "--gap", "1500"});
  auto run = [](int32_t port, std::string expected, int rounds) {
    for (int i = 0; i < rounds; ++i) {
      char* data = nullptr;
      EXPECT_EQ(GetPacket(port, "Q/", &data), 0);
      EXPECT_EQ(std::string(data, CorvantaStringLength(data)), expected);
      CorvantaFreeString(data);
    }
  };
  Clock::time_point start = Clock::now();
  // The first response of each port stops for 1500 ms: in turn, the two would take 3000 ms.
  std::thread a(run, 4, "first", 20);
  std::thread b(run, 5, "second", 20);
  a.join();
  b.join();
  EXPECT_LT(Since(start), milliseconds(2800));
  EXPECT_EQ(first.ReportCount("got ACK", 20u), 20u);
  EXPECT_EQ(second.ReportCount("got ACK", 20u), 20u);
}

TEST_F(EcrLinkLimitsTest, TwoThreadsOnOnePortWaitForEachOther) {
  Ecrsim ecr(folder_, 6, {"--script", Script("A/\t00/00/00/aaa/**\nB/\t01/00/00/bbbb/**\n")});
  auto run = [](std::string command, int16_t status, std::string expected) {
    for (int i = 0; i < 25; ++i) {
      char* data = nullptr;
      EXPECT_EQ(ZeltEcrProgNewTpz(6, command.c_str(), &data), status);
      EXPECT_EQ(std::string(data, CorvantaStringLength(data)), expected);
      CorvantaFreeString(data);
    }
  };
  std::thread a(run, "A/", 0, "aaa");
  std::thread b(run, "B/", 1, "bbbb");
  a.join();
  b.join();
  EXPECT_EQ(ecr.ReportCount("command: ", 50u), 50u);
  EXPECT_EQ(ecr.ReportCount("got ACK", 50u), 50u);
  EXPECT_TRUE(ecr.Reported("got NAK").empty());
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(EcrLinkLimitsTest, NullTextsAndPortsThatAnswerNothingGiveResultCodes) {
  Ecrsim ecr(folder_, 7);
  // A null command is the empty one; a null string variable drops the data.
  EXPECT_EQ(ZeltEcrProg(7, nullptr), 0);
  EXPECT_EQ(GetPacket(7, "?/", nullptr), 0);
  EXPECT_EQ(ecr.Reported("command: "), (std::vector<std::string>{"", "?/"}));
  EXPECT_NE(ecr.Received().find("\x02"
                                "00\x03"),
            std::string::npos);

  // Ports outside 1 to 20 and a port that is not open: three tries of 4000 ms each.
  std::vector<std::thread> threads;
  Clock::time_point start = Clock::now();
  for (int32_t port : {0, 21, -1, 8}) {
    threads.emplace_back([port] { EXPECT_EQ(ZeltEcrProg(port, "?/"), 101) << port; });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_LT(Since(start), milliseconds(13500));
  EXPECT_TRUE(host_.Boxes().empty());
}

}  // namespace
}  // namespace corvanta
