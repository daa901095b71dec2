#include "config/keyboard_link/echo_decision.h"

#include <gtest/gtest.h>

#include "config/keyboard_link/orinda_button_to_code.h"

namespace velmora {
namespace {

using Kind = EchoDecision::Kind;

struct Case {
  std::string frame;
  EchoDecision decision;
};

TEST(EchoDecision, RmxFrames) {
  const Case cases[] = {
      {"5", {Kind::kEcho, 4}},
      {"128", {Kind::kEcho, 127}},
      {" 12 ", {Kind::kEcho, 11}},
      {"120", {Kind::kEcho, 119}},  // no button in the RMX-98's editor: the editor lights nothing
      {"146", {Kind::kEcho, 145}},
      {"0", {Kind::kEcho, std::nullopt}},
      {"147", {Kind::kEcho, std::nullopt}},
      {"", {Kind::kEcho, std::nullopt}},
      {"99999999999999999999999", {Kind::kStatus, std::nullopt}},
      {"99912", {Kind::kStatus, std::nullopt}},
      {"999", {Kind::kStatus, std::nullopt}},
      {"999AB", {Kind::kIgnore, std::nullopt}},
      {"5A", {Kind::kIgnore, std::nullopt}},
      {"\xE9", {Kind::kIgnore, std::nullopt}},
      {"1e400", {Kind::kIgnore, std::nullopt}},
      {"1" + std::string(400, '0'), {Kind::kEcho, std::nullopt}},
      {"-3", {Kind::kEcho, std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RmxEchoDecision(c.frame), c.decision) << c.frame;
  }
}

TEST(EchoDecision, OrindaFrames) {
  const Case cases[] = {
      {"135", {Kind::kEcho, 1}},
      {"29", {Kind::kEcho, 2}},
      {"77", {Kind::kEcho, 49}},
      {"30", {Kind::kEcho, std::nullopt}},
      {"70000", {Kind::kEcho, std::nullopt}},
      {"-32769", {Kind::kEcho, std::nullopt}},
      {"99912", {Kind::kStatus, std::nullopt}},
      {"999AB", {Kind::kStatus, std::nullopt}},
      {"EXI", {Kind::kIgnore, std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrindaEchoDecision(c.frame), c.decision) << c.frame;
  }
}

TEST(OrindaButtonToCode, GivesTheCodeOfAPosition) {
  EXPECT_EQ(OrindaButtonToCode(1), 135);
  EXPECT_EQ(OrindaButtonToCode(2), 29);
  EXPECT_EQ(OrindaButtonToCode(49), 77);
  EXPECT_EQ(OrindaButtonToCode(0), 0);
  EXPECT_EQ(OrindaButtonToCode(50), 0);
  EXPECT_EQ(OrindaButtonToCode(-1), 0);
}

}  // namespace
}  // namespace velmora
