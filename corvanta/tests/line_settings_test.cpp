#include "corvanta/src/line_settings.h"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

TEST(LineSettingsTest, TheTextOfOpenPortsArguments) {
  EXPECT_EQ(FormatLineSettings(9600, 'n', 8, 1), "baud=9600 parity=n data=8 stop=1");
  EXPECT_EQ(FormatLineSettings(4294967295u, 'E', 7, 2), "baud=4294967295 parity=E data=7 stop=2");
  // A zero parity character ends the text, as it ends the zero-terminated text.
  EXPECT_EQ(FormatLineSettings(9600, 0, 8, 1), "baud=9600 parity=");
}

TEST(LineSettingsTest, AcceptsWhatThePlatformAccepts) {
  struct Case {
    const char* text;
    LineSettings settings;
  };
  for (const Case& c : {
           Case{"baud=9600 parity=n data=8 stop=1", {9600, Parity::kNone, 8, StopBits::kOne}},
           Case{"baud=110 parity=O data=5 stop=1.5", {110, Parity::kOdd, 5, StopBits::kOneAndHalf}},
           Case{"BAUD=19200 Parity=e DATA=7 stop=2", {19200, Parity::kEven, 7, StopBits::kTwo}},
           Case{"stop=1 data=6 parity=m baud=300", {300, Parity::kMark, 6, StopBits::kOne}},
           Case{"  baud=1200\tparity=s data=8 stop=1 ", {1200, Parity::kSpace, 8, StopBits::kOne}},
       }) {
    EXPECT_EQ(ParseLineSettings(c.text), c.settings) << c.text;
  }
}

TEST(LineSettingsTest, RejectsWhatThePlatformRejects) {
  for (const char* text : {
           "",
           "baud=9600 parity=x data=8 stop=1",
           "baud=9600 parity= data=8 stop=1",
           "baud=9600 parity=no data=8 stop=1",
           "baud=9600 parity=n data=4 stop=1",
           "baud=9600 parity=n data=9 stop=1",
           "baud=9600 parity=n data=8 stop=0",
           "baud=9600 parity=n data=8 stop=3",
           "baud=9600 parity=n data=8 stop=1.0",
           "baud=0 parity=n data=8 stop=1",
           "baud=-9600 parity=n data=8 stop=1",
           "baud=+9600 parity=n data=8 stop=1",
           "baud= parity=n data=8 stop=1",
           "baud=4294967296 parity=n data=8 stop=1",
           "baud=96a0 parity=n data=8 stop=1",
           "baud=9600 parity=n data=8",
           "baud=9600 baud=9600 parity=n data=8 stop=1",
           "baud=9600 parity=n data=8 stop=1 xon=on",
           "baud=9600 parity=n data=8 stop=1 junk",
           "baud = 9600 parity=n data=8 stop=1",
       }) {
    EXPECT_EQ(ParseLineSettings(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace corvanta
