#include "platform/codepage/codepage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CodepageTest, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    all += static_cast<char>(byte);
  }
  EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(CodepageTest, ConvertsTheCodePagesOwnCharacters) {
  EXPECT_EQ(FromAnsi("\x80 \xe9\x9f"), QString::fromUtf8("€ éŸ"));
  EXPECT_EQ(ToAnsi(QString::fromUtf8("€ éŸ")), "\x80 \xe9\x9f");
  // Characters the code page lacks, a Greek one and one beyond the basic plane.
  EXPECT_EQ(ToAnsi(QString::fromUtf8("aΩb😀c")), "a?b?c");
}

}  // namespace
}  // namespace platform
