#include "config/key_text_entry/key_text.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ReadableForm, WritesControlCodesAsHAndTwoDigits) {
  EXPECT_EQ(ReadableForm(""), "");
  EXPECT_EQ(ReadableForm("A\rB"), "AH0DB");
  EXPECT_EQ(ReadableForm(std::string("\x01\x1F\x7F\xE9 \"", 6)), "H01H1F\x7F\xE9 \"");
}

// "A", CR, "B" reads as A H 0 D B: readable positions 0 to 5 against raw positions 0 to 3.
TEST(ReadablePositions, MapOntoRawPositionsAndSnapOutOfControlCodes) {
  const std::string raw = "A\rB";
  const std::size_t readable[] = {0, 1, 4, 5};
  for (std::size_t p = 0; p < std::size(readable); ++p) {
    EXPECT_EQ(ReadablePosition(raw, p), readable[p]);
    EXPECT_EQ(RawPosition(raw, readable[p], false), p);
    EXPECT_EQ(RawPosition(raw, readable[p], true), p);
  }
  for (std::size_t inside : {2u, 3u}) {
    EXPECT_EQ(RawPosition(raw, inside, false), 1u);
    EXPECT_EQ(RawPosition(raw, inside, true), 2u);
  }
  EXPECT_EQ(RawPosition(raw, 99, false), 3u);
}

TEST(KeyText, EditsAtTheSelectionAndKeepsSixteenCharactersAtMost) {
  KeyText text("A\rB");
  EXPECT_EQ(text.SelectionStart(), 3u) << "the caret starts behind the text";
  text.Select(1, 1);
  text.DeleteForward();
  EXPECT_EQ(text.Raw(), "AB") << "the control code goes whole";
  EXPECT_TRUE(text.Insert('\t'));
  EXPECT_EQ(text.Raw(), "A\tB");
  text.DeleteBackward();
  text.DeleteBackward();
  EXPECT_EQ(text.Raw(), "B");
  text.DeleteBackward();
  EXPECT_EQ(text.Raw(), "B") << "nothing before the caret";
  EXPECT_FALSE(text.Insert('\0'));
  EXPECT_EQ(text.Raw(), "B");

  text.Select(0, 1);
  EXPECT_TRUE(text.Insert('x'));
  EXPECT_EQ(text.Raw(), "x") << "the selection is replaced";
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(text.Insert('y'));
  }
  EXPECT_FALSE(text.Insert('z'));
  EXPECT_EQ(text.Raw(), "x" + std::string(15, 'y'));
  text.Select(3, 5);
  EXPECT_TRUE(text.Insert('z')) << "replacing two characters leaves room";
  EXPECT_EQ(text.Raw().size(), 15u);
}

}  // namespace
}  // namespace velmora
