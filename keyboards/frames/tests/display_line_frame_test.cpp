#include "keyboards/frames/display_line_frame.h"

#include <gtest/gtest.h>

namespace keyboards {
namespace {

TEST(DisplayLineFrame, SixteenPositionsBetweenStxAndEtx) {
  const std::vector<std::tuple<uint8_t, std::string, std::string>> cases = {
      {1, "Initialized",
       std::string("\x02\x01"
                   "Initialized     \x03")},
      {0, "",
       std::string("\x02\x00"
                   "                \x03",
                   19)},
      {0, "0123456789ABCDEF",
       std::string("\x02\x00"
                   "0123456789ABCDEF\x03",
                   19)},
      {0, "0123456789ABCDEFGHIJ",
       std::string("\x02\x00"
                   "0123456789ABCDEF\x03",
                   19)},
      {1,
       std::string("a\x02"
                   "b\x03"
                   "c\0d\r",
                   8),
       std::string("\x02\x01"
                   "a b c d         \x03")},
      {1, "caf\xe9",
       std::string("\x02\x01"
                   "caf\xe9            \x03")},
  };
  for (const auto& [line, text, frame] : cases) {
    const std::optional<std::string> built = DisplayLineFrame(line, text);
    ASSERT_TRUE(built) << text;
    EXPECT_EQ(built->size(), 19u);
    EXPECT_EQ(*built, frame) << text;
  }
  EXPECT_FALSE(DisplayLineFrame(2, "x"));
}

}  // namespace
}  // namespace keyboards
