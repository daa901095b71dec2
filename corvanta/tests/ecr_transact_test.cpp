// Cash-register transactions through the exports, against ecrsim on pseudo-terminals.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "corvanta/corvanta.h"
#include "corvanta/corvanta_host.h"
#include "corvanta/src/automation_string.h"
#include "corvanta/tests/ecrsim_process.h"

namespace corvanta {
namespace {

using std::string_literals::operator""s;
using testing::Ecrsim;
using testing::PortFolder;
using testing::RecordingHost;

// The window handle given to GetRefreshHandler, which the recording host then finds in its window
// texts.
constexpr CorvantaWindow kRefreshWindow = 77;

// CAN CAN CAN ENQ, the frame of the command, and the PC's answers to the responses.
std::string Exchange(const std::string& frames, const std::string& answers) {
  // The PC sends three CAN and an ENQ before each command. Tests that expect no frame pass empty
  // frames and answers.
  return "\x18\x18\x18\x05"s + frames + answers;
}

// Each test gets its own port folder, and a host that records what the library shows.
class EcrTransactTest : public ::testing::Test {
 protected:
  // A script file of rules "command<tab>reply".
  std::string Script(const std::vector<std::pair<std::string, std::string>>& rules) {
    // Script files are numbered, so each case in a loop writes a new file and no script is left
    // over from an earlier case.
    std::string path = folder_.Path() + "/script" + std::to_string(++scripts_);
    std::ofstream file(path, std::ios::binary);
    for (const auto& [command, reply] : rules) {
      file << command << '\t' << reply << '\n';
    }
    return path;
  }

  PortFolder folder_;
  RecordingHost host_;
  int scripts_ = 0;
};

// The check digits 10 come from ('?' 0x3F + '/' 0x2F) = 110, then % 256 % 100 = 10.
TEST_F(EcrTransactTest, TheStatusQueryGoesOutByteForByteAndIsAcknowledged) {
  Ecrsim ecr(folder_, 1);
  EXPECT_EQ(ZeltEcrProg(1, "?/"), 0);
  EXPECT_EQ(ecr.Received(), Exchange("\x02?/10\x03", "\x06"));
  EXPECT_TRUE(host_.Boxes().empty());
}

// Each reply goes through three exports in turn: ZeltEcrProgNewTpz, GetPacket and ZeltEcrProgNew.
// The three ACKs at the end count one for each.
TEST_F(EcrTransactTest, ResponsesGiveTheirStatusAndData) {
  struct Case {
    std::string reply;
    int16_t result;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"00/00/00/73", 0, ""},
      {"00/00/00/1234/66", 0, "1234"},
      {"2A/00/00/**", 0x2A, ""},
      {"05/01/02/AB/CD/**", 5, "AB/CD"},
      // Leading blanks are skipped and a sign is read, as a "%02X" scan reads them.
      {" 7/00/00/**", 7, ""},
      {"-1/00/00/x/**", -1, "x"},
  };
  for (const Case& c : cases) {
    // The ecrsim of a case lives only for that iteration. Its destructor closes port 2 before the
    // next case opens it again.
    Ecrsim ecr(folder_, 2, {"--script", Script({{"Q/", c.reply}})});
    char* data = nullptr;
    EXPECT_EQ(ZeltEcrProgNewTpz(2, "Q/", &data), c.result) << c.reply;
    ASSERT_NE(data, nullptr) << c.reply;
    EXPECT_EQ(std::string(data, CorvantaStringLength(data)), c.data) << c.reply;
    // data still holds the string from ZeltEcrProgNewTpz, and GetPacket takes the variable as it
    // is. Only the last string is freed here.
    EXPECT_EQ(GetPacket(2, "Q/", &data), int32_t{c.result}) << c.reply;
    EXPECT_EQ(std::string(data, CorvantaStringLength(data)), c.data) << c.reply;
    CorvantaFreeString(data);
    EXPECT_EQ(ZeltEcrProgNew(2, "Q/"), c.result) << c.reply;
    EXPECT_EQ(ecr.ReportCount("got ACK", 3u), 3u) << c.reply;
  }
}

// The script writes the bytes as \x escapes, while the command goes to the library as raw bytes.
TEST_F(EcrTransactTest, BytesAbove127PassUnchangedBothWays) {
  std::string command = "\xC9\xE0\x80/";
  Ecrsim ecr(folder_, 3,
             {"--script", Script({{"\\xC9\\xE0\\x80/", "00/00/00/\\xFF\\x81\\x00z/**"}})});
  char* data = nullptr;
  EXPECT_EQ(GetPacket(3, command.c_str(), &data), 0);
  EXPECT_EQ(std::string(data, CorvantaStringLength(data)), "\xFF\x81\0z"s);
  // A zero byte also follows the end of the string, even though the data itself holds a zero byte
  // inside it.
  EXPECT_EQ(data[CorvantaStringLength(data)], '\0');
  CorvantaFreeString(data);
  // (0xC9 + 0xE0 + 0x80 + 0x2F) % 256 % 100 = 88
  EXPECT_EQ(ecr.Received(), Exchange("\x02" + command + "88\x03", "\x06"));
}

// "--enq-answer 15" answers the attention with 0x15 instead of 0x06. Each of its three tries shows
// one box. With GetPacket, a refused frame shows no box here.
TEST_F(EcrTransactTest, LinkFailuresGiveTheirCodesAndAnEmptyString) {
  struct Case {
    std::vector<std::string> misbehaviour;
    int32_t result;
    size_t boxes;
    size_t naks;
  };
  const std::vector<Case> cases = {
      {{"--enq-answer", "15"}, 101, 3, 0},     {{"--frame-answer", "15"}, 102, 0, 0},
      {{"--frame-answer", "none"}, 102, 0, 0}, {{"--silent"}, 103, 0, 0},
      {{"--bad-check", "3"}, 104, 0, 3},
  };
  for (const Case& c : cases) {
    // Boxes from the previous case would otherwise count toward this one.
    host_.Clear();
    Ecrsim ecr(folder_, 4, c.misbehaviour);
    // What the variable held before goes (the sanitizers see a leak or a double free).
    char* data = NewAutomationString("old");
    EXPECT_EQ(GetPacket(4, "?/", &data), c.result) << c.misbehaviour[0];
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(CorvantaStringLength(data), 0u);
    CorvantaFreeString(data);
    std::vector<RecordingHost::Box> boxes = host_.Boxes();
    EXPECT_EQ(boxes.size(), c.boxes) << c.misbehaviour[0];
    for (const RecordingHost::Box& box : boxes) {
      EXPECT_EQ(box, (RecordingHost::Box{"\n---->Expected: 06, Received: 15", "error", 1252}));
    }
    EXPECT_EQ(ecr.ReportCount("got NAK", c.naks), c.naks) << c.misbehaviour[0];
  }
}

// A wrong answer to the ENQ repeats only CAN CAN CAN ENQ, three times in all, before result 101. A
// refused frame repeats the frame three times, and ZeltEcrProg shows one box for each refusal.
TEST_F(EcrTransactTest, EachTryAtAttentionAndEachFrameSendIsCountedOnTheLine) {
  {
    Ecrsim ecr(folder_, 5, {"--enq-answer", "41"});
    EXPECT_EQ(ZeltEcrProg(5, "?/"), 101);
    EXPECT_EQ(ecr.Received(), "\x18\x18\x18\x05\x18\x18\x18\x05\x18\x18\x18\x05");
  }
  Ecrsim ecr(folder_, 5, {"--frame-answer", "15"});
  EXPECT_EQ(ZeltEcrProg(5, "?/"), 102);
  EXPECT_EQ(ecr.Received(), Exchange("\x02?/10\x03\x02?/10\x03\x02?/10\x03", ""));
  EXPECT_EQ(host_.Boxes().size(), 3u);
}

// --bad-check 2 spoils only the first two responses, so the third one is taken after two NAKs. A
// 2300 ms gap costs one NAK, while a 1500 ms gap and 40 bytes of noise cost none.
TEST_F(EcrTransactTest, BadResponsesAreRefusedWithNakAndAGoodOneIsStillTaken) {
  struct Case {
    std::vector<std::string> arguments;
    int16_t result;
    size_t naks;
  };
  const std::vector<Case> cases = {
      // The sum changed with the status: the check fails every time.
      {{"--script", Script({{"Q/", "05/00/00/1234/66"}})}, 104, 3},
      // 10 bytes between STX and ETX.
      {{"--script", Script({{"Q/", "00/00/0/73"}})}, 104, 3},
      {{"--script", Script({{"Q/", "00/G0/00/**"}})}, 104, 3},
      {{"--bad-check", "2"}, 0, 2},
      {{"--noise", "40"}, 0, 0},
      // A gap of more than 2000 ms inside the first response.
      {{"--gap", "2300"}, 0, 1},
      {{"--gap", "1500"}, 0, 0},
  };
  for (const Case& c : cases) {
    Ecrsim ecr(folder_, 6, c.arguments);
    EXPECT_EQ(ZeltEcrProg(6, "Q/"), c.result) << c.arguments[0] << c.arguments[1];
    EXPECT_EQ(ecr.ReportCount("got NAK", c.naks), c.naks) << c.arguments[0] << c.arguments[1];
    // An ACK is expected only when the call succeeded.
    EXPECT_EQ(ecr.ReportCount("got ACK", c.result == 0 ? 1u : 0u), c.result == 0 ? 1u : 0u);
  }
}

// Status and third field are fixed at 09 and 33, so only the flags change the result. StatusEcr
// sends its own "?/" query.
TEST_F(EcrTransactTest, StatusEcrMapsTheFlagsOfItsOwnQuery) {
  struct Case {
    const char* flags;
    int16_t status;
  };
  for (const Case& c : std::vector<Case>{{"00", 0},
                                         {"41", 1},
                                         {"40", 6},
                                         {"A0", 0},
                                         {"02", 2},
                                         {"0C", 3},
                                         {"08", 4},
                                         {"30", 5}}) {
    Ecrsim ecr(folder_, 7, {"--flags", c.flags, "--status", "09", "--third", "33"});
    EXPECT_EQ(StatusEcr(7), c.status) << c.flags;
    EXPECT_EQ(ecr.Reported("command: ").at(0), "?/");
  }
}

// The first ecrsim leaves flags 04 as the last accepted ones, which map to 3. The second refuses
// every frame, so its flags 01 are never read and 3 comes back again.
TEST_F(EcrTransactTest, StatusEcrFallsBackOnTheLastAcceptedFlagsWhenItsQueryFails) {
  {
    Ecrsim ecr(folder_, 8, {"--flags", "04"});
    EXPECT_EQ(StatusEcr(8), 3);
  }
  Ecrsim ecr(folder_, 8, {"--frame-answer", "15", "--flags", "01"});
  EXPECT_EQ(StatusEcr(8), 3);
}

TEST_F(EcrTransactTest, TheRefreshWindowHearsRefWhileTheLinkWaits) {
  // GetRefreshHandler returns the handle it was given.
  EXPECT_EQ(GetRefreshHandler(static_cast<int32_t>(kRefreshWindow)),
            static_cast<int32_t>(kRefreshWindow));
  Ecrsim ecr(folder_, 9, {"--gap", "300"});
  // The gap of 300 ms keeps the link waiting inside the response.
  EXPECT_EQ(ZeltEcrProg(9, "?/"), 0);
  std::vector<std::string> texts = host_.TextsOf(kRefreshWindow);
  // One a turn of at most a millisecond, through a gap of 300 ms.
  EXPECT_GT(texts.size(), 150u);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "REF"), static_cast<long>(texts.size()));
  // Passing 0 clears the handler, so later tests see no refresh texts.
  EXPECT_EQ(GetRefreshHandler(0), 0);
}

}  // namespace
}  // namespace corvanta
