#include "keyboards/frames/key_code_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace keyboards {
namespace {

std::vector<std::string> Collect(KeyCodeFrameCollector& collector, const std::string& bytes) {
  std::vector<std::string> frames;
  for (char c : bytes) {
    if (std::optional<std::string> frame = collector.Add(static_cast<uint8_t>(c))) {
      frames.push_back(*frame);
    }
  }
  return frames;
}

TEST(KeyCodeFrameCollector, ReceiverRules) {
  using Frames = std::vector<std::string>;
  const std::vector<std::pair<std::string, Frames>> cases = {
      {"\x02"
       "12\x03",
       {"12"}},
      {"\x02"
       "1\x06"
       "2\x15\x03",
       {"12"}},
      {"1\x02"
       "2\x03",
       {"2"}},
      {"\x02"
       "1\x02"
       "2\x03",
       {"12"}},
      {"12\x03", {}},
      {"\x03\x02"
       "5\x03x\x02"
       "999\x03",
       {"5", "999"}},
      {"\x02\x03", {""}},
      {std::string("\x02"
                   "1\0"
                   "2\x03",
                   5),
       {std::string("1\0"
                    "2",
                    3)}},
  };
  for (const auto& [bytes, frames] : cases) {
    KeyCodeFrameCollector collector;
    EXPECT_EQ(Collect(collector, bytes), frames) << bytes;
    EXPECT_FALSE(collector.InFrame());
    EXPECT_TRUE(collector.FrameBuffer().empty());
  }
}

TEST(KeyCodeFrameCollector, TakesBackWhatAKeyboardSends) {
  KeyCodeFrameCollector collector;
  EXPECT_EQ(KeyCodeFrame("12"),
            "\x02"
            "12\x03");
  EXPECT_EQ(Collect(collector, KeyCodeFrame("145") + KeyCodeFrame("999") + KeyCodeFrame("")),
            (std::vector<std::string>{"145", "999", ""}));
}

TEST(KeyCodeFrameCollector, AFrameWithoutEndIsDroppedAtTheLimit) {
  KeyCodeFrameCollector collector;
  const std::string longest(kMaxKeyCodeFrameLength, '7');
  EXPECT_EQ(Collect(collector, "\x02" + longest + "\x03"), std::vector<std::string>{longest});

  EXPECT_TRUE(Collect(collector, "\x02" + std::string(100000, '1')).empty());
  EXPECT_LE(collector.FrameBuffer().size(), kMaxKeyCodeFrameLength);
  // The rest of the runaway frame is dropped up to its ETX; the next frame comes through whole.
  EXPECT_EQ(Collect(collector,
                    "23\x03\x02"
                    "42\x03"),
            std::vector<std::string>{"42"});
}

}  // namespace
}  // namespace keyboards
