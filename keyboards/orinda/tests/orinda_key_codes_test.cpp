#include "keyboards/orinda/orinda_key_codes.h"

#include <gtest/gtest.h>

namespace keyboards {
namespace {

TEST(OrindaCodeToButton, PositionOfEveryCodeAndNoneForOthers) {
  for (std::size_t i = 0; i < OrindaKeyCodes.size(); ++i) {
    EXPECT_EQ(OrindaCodeToButton(OrindaKeyCodes[i]), static_cast<int16_t>(i + 1));
  }
  EXPECT_EQ(OrindaCodeToButton(29), 2);
  EXPECT_EQ(OrindaCodeToButton(77), 49);
  for (int16_t code : {0, 1, 200, 295, -135, 32767}) {
    EXPECT_EQ(OrindaCodeToButton(code), 0) << code;
  }
}

}  // namespace
}  // namespace keyboards
