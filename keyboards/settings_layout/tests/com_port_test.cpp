#include "keyboards/settings_layout/com_port.h"

#include <gtest/gtest.h>

#include <string>

namespace keyboards {
namespace {

TEST(ComPortTest, PortIsTheLastCharactersValue) {
  EXPECT_EQ(PortFromComText("COM3"), 3);
  EXPECT_EQ(PortFromComText("COM12"), 2);
  EXPECT_EQ(PortFromComText("0"), 0);
  EXPECT_EQ(PortFromComText("COMx"), 0);
  EXPECT_EQ(PortFromComText(""), 0);
  EXPECT_EQ(PortFromComText(std::string(100000, 'A') + "7"), 7);
}

}  // namespace
}  // namespace keyboards
