#include "config/memory_writer/alpha2dec.h"

#include <gtest/gtest.h>

#include "platform/message_box/testing/scripted_message_box.h"

namespace velmora {
namespace {

TEST(Alpha2Dec, ReadsDigitStringsOfTheAlphabet) {
  platform::ScriptedMessageBox boxes;
  struct Case {
    const char* digits;
    uint8_t base;
    float value;
  };
  const Case cases[] = {
      {"FF", 16, 255},  {"03", 16, 3},     {"E8", 16, 232}, {"00", 16, 0},    {"0000", 16, 0},
      {"a", 66, 65},    {"a", 91, 65},     {"10", 91, 91},  {"ff", 16, 1190}, {"-", 91, 50},
      {"\"", 91, 64},   {"z", 91, 90},     {"", 16, 0},     {"?", 2, 56},     {"~1", 10, 521},
      {"\xE9", 16, -1}, {"1\xE9", 16, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Alpha2Dec(c.digits, c.base, boxes), c.value) << c.digits << " base " << int{c.base};
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(Alpha2Dec, ABaseBeyondTheAlphabetIsRefusedWithACriticalBox) {
  platform::ScriptedMessageBox boxes;
  EXPECT_EQ(Alpha2Dec("10", 92, boxes), 0);
  EXPECT_EQ(boxes.Shown(),
            std::vector<std::string>{"Can not convert to this format. No more characters!"});
  const platform::MessageBoxStyle critical{platform::MessageBoxIcon::kCritical, std::nullopt};
  EXPECT_EQ(boxes.ShownStyles(), std::vector<platform::MessageBoxStyle>{critical});
}

}  // namespace
}  // namespace velmora
