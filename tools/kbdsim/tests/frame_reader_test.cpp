#include "tools/kbdsim/frame_reader.h"

#include <gtest/gtest.h>

#include "tools/kbdsim/keyboard_memory.h"

namespace kbdsim {
namespace {

using std::string_literals::operator""s;
using Reports = std::vector<std::string>;

Reports ReportsOf(const std::vector<FrameEvent>& events) {
  Reports reports;
  for (const FrameEvent& event : events) {
    reports.push_back(event.report);
  }
  return reports;
}

TEST(FrameReaderTest, FramesBecomeDisplayLinesMemoryWritesAndTheRestBytes) {
  struct Case {
    std::string bytes;
    Reports reports;
  };
  for (const Case& c : {
           Case{"\x02\x00RMX - Keyboard  \x03"s, {"line 0: |RMX - Keyboard  |"}},
           Case{"\x02\x01KEY -12         \x03"s, {"line 1: |KEY -12         |"}},
           Case{"\x02\x01\xE9t\xE9\x01            \x03"s,
                {"line 1: |\xC3\xA9t\xC3\xA9?            |"}},
           Case{"\x02\xA5\x03\xE8\x41\x03"s, {"memory 03E8 := 41"}},
           Case{"\x02\xA5\x00\x01\x00\x03\x02\xA5\x0B\xE7\xFF\x03"s,
                {"memory 0001 := 00", "memory 0BE7 := FF"}},
           Case{"\x02\xA5\x03\xE8\x41\x04"s, {"bytes: 02 A5 03 E8 41 04"}},
           Case{"\x02\x07x\x03"s, {"bytes: 02 07 78 03"}},
           Case{"\x06\x02\x00"
                "0123456789abcdef\x03\x15"s,
                {"bytes: 06", "line 0: |0123456789abcdef|", "bytes: 15"}},
           Case{"\x02\x00"
                "0123456789abcdefX"s,
                {"bytes: 02 00 30 31 32 33 34 35 36 37 38 39 "
                 "61 62 63 64 65 66 58"}},
       }) {
    FrameReader reader;
    EXPECT_EQ(ReportsOf(reader.Feed(c.bytes)), c.reports) << c.bytes;
  }
}

TEST(FrameReaderTest, AFrameMayArriveInPieces) {
  FrameReader reader;
  EXPECT_EQ(ReportsOf(reader.Feed("\x02\x01Init"s)), Reports{});
  EXPECT_EQ(ReportsOf(reader.Feed("ialized     "s)), Reports{});
  EXPECT_EQ(ReportsOf(reader.Feed("\x03\x02"s)), Reports{"line 1: |Initialized     |"});
  EXPECT_EQ(ReportsOf(reader.Feed("\x00"
                                  "A               \x03\x02\xA5\x05"s)),
            Reports{"line 0: |A               |"});
  EXPECT_EQ(reader.Feed("\xB8\x00\x03"s),
            (std::vector<FrameEvent>{{"memory 05B8 := 00", MemoryWrite{0x05B8, 0x00}}}));
}

TEST(KeyboardMemory, DumpsTheBytesWrittenByAddress) {
  KeyboardMemory memory;
  memory.Store({0x03E9, 0x42});
  memory.Store({0x03E8, 0x41});
  memory.Store({0x0001, 0x01});
  memory.Store({0x03E8, 0x43});
  EXPECT_EQ(memory.Dump(), "0001 01\n03E8 43\n03E9 42\n");
}

}  // namespace
}  // namespace kbdsim
