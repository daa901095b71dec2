#include "tools/kbdsim/display_line_reader.h"

#include <gtest/gtest.h>

namespace kbdsim {
namespace {

using std::string_literals::operator""s;
using Reports = std::vector<std::string>;

TEST(DisplayLineReaderTest, FramesBecomeDisplayLinesAndTheRestBytes) {
  struct Case {
    std::string bytes;
    Reports reports;
  };
  for (const Case& c : {
           Case{"\x02\x00RMX - Keyboard  \x03"s, {"line 0: |RMX - Keyboard  |"}},
           Case{"\x02\x01KEY -12         \x03"s, {"line 1: |KEY -12         |"}},
           Case{"\x02\x01\xE9t\xE9\x01            \x03"s,
                {"line 1: |\xC3\xA9t\xC3\xA9?            |"}},
           Case{"\x02\xA5\x03\xE8\x41\x03"s, {"bytes: 02 A5 03 E8 41 03"}},
           Case{"\x06\x02\x00"
                "0123456789abcdef\x03\x15"s,
                {"bytes: 06", "line 0: |0123456789abcdef|", "bytes: 15"}},
           Case{"\x02\x00"
                "0123456789abcdefX"s,
                {"bytes: 02 00 30 31 32 33 34 35 36 37 38 39 "
                 "61 62 63 64 65 66 58"}},
       }) {
    DisplayLineReader reader;
    EXPECT_EQ(reader.Feed(c.bytes), c.reports) << c.bytes;
  }
}

TEST(DisplayLineReaderTest, AFrameMayArriveInPieces) {
  DisplayLineReader reader;
  EXPECT_EQ(reader.Feed("\x02\x01Init"s), Reports{});
  EXPECT_EQ(reader.Feed("ialized     "s), Reports{});
  EXPECT_EQ(reader.Feed("\x03\x02"s), Reports{"line 1: |Initialized     |"});
  EXPECT_EQ(reader.Feed("\x00"
                        "A               \x03"s),
            Reports{"line 0: |A               |"});
}

}  // namespace
}  // namespace kbdsim
