#include "keyboards/frames/key_code_number.h"

#include <gtest/gtest.h>

namespace keyboards {
namespace {

TEST(KeyCodeNumber, ReadsAsFarAsTheTextIsANumber) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"12", 12},
      {"007", 7},
      {"0", 0},
      {"-1", -1},
      {"+5", 5},
      {"12.5", 12},
      {"13.5", 14},
      {"0.5", 0},
      {"-0.4", 0},
      {"1e2", 100},
      {"12abc", 12},
      {"1 2", 1},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"-", 0},
      {"1e", 1},
      {"0x1F", 0},
      {"inf", 0},
      {std::string("1\0"
                   "2",
                   3),
       1},
  };
  for (const auto& [text, value] : cases) {
    const std::optional<double> read = KeyCodeNumber(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, value) << text;
  }
  EXPECT_FALSE(KeyCodeNumber("1e400"));
  EXPECT_FALSE(KeyCodeNumber("1e-400"));
  EXPECT_FALSE(KeyCodeNumber(std::string(400, '9')));
}

TEST(TrimBlanks, BlanksAtBothEndsOnly) {
  EXPECT_EQ(TrimBlanks(" 12 "), "12");
  EXPECT_EQ(TrimBlanks("1 2"), "1 2");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\t1"), "\t1");
}

}  // namespace
}  // namespace keyboards
