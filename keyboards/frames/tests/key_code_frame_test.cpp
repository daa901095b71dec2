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
  const std::string stx = "\x02";
  const std::string etx = "\x03";
  const std::string ack = "\x06";
  const std::string nak = "\x15";
  const std::string zero(1, '\0');
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> frames;
  } cases[] = {
      {.name = "a frame", .bytes = stx + "12" + etx, .frames = {"12"}},
      {.name = "ACK and NAK inside it are ignored",
       .bytes = stx + "1" + ack + "2" + nak + etx,
       .frames = {"12"}},
      {.name = "what comes before STX is dropped", .bytes = "1" + stx + "2" + etx, .frames = {"2"}},
      {.name = "a second STX keeps what came",
       .bytes = stx + "1" + stx + "2" + etx,
       .frames = {"12"}},
      {.name = "no STX, no frame", .bytes = "12" + etx, .frames = {}},
      {.name = "a stray ETX and a byte between frames",
       .bytes = etx + stx + "5" + etx + "x" + stx + "999" + etx,
       .frames = {"5", "999"}},
      {.name = "an empty frame", .bytes = stx + etx, .frames = {""}},
      {.name = "a zero byte is kept",
       .bytes = stx + "1" + zero + "2" + etx,
       .frames = {"1" + zero + "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyCodeFrameCollector collector;
    EXPECT_EQ(Collect(collector, c.bytes), c.frames);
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
