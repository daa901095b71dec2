#include "service/polling_loop/tests/polling_loop_fixture.h"

namespace dravost {
namespace {

using platform::kAsyncKeyStatePressed;
using platform::kKeyStateDown;

class DisplayTypingTest : public PollingLoopTest {
 protected:
  // Each key is down at the next tick and was pressed since its previous query.
  void Press(std::string_view keys) {
    for (char key : keys) {
      recorder_.QueueAsyncKeyState(static_cast<uint8_t>(key),
                                   kKeyStateDown | kAsyncKeyStatePressed);
      Tick();
    }
  }
};

TEST_F(DisplayTypingTest, SequenceTypesOntoTheBottomLineUntilEnter) {
  OpenPorts({{kRmx98, 1}});
  Press("L");
  EXPECT_EQ(loop_.TypingState(), kTypingAfterL);
  // Enter is read in every tick, but outside typing it neither advances nor resets the sequence;
  // an X pressed and released again before anyone asked for it is no press now.
  Press("\r");
  recorder_.QueueAsyncKeyState('X', kAsyncKeyStatePressed);
  Tick();
  Press("CD\r2");
  EXPECT_EQ(loop_.TypingState(), kTypingBottomLine);
  EXPECT_EQ(loop_.TypingLine(), 1);
  EXPECT_EQ(com1_.SentUntilNow(), "") << "the 2 that chose the line is not typed";
  Press("HI");
  EXPECT_EQ(com1_.SentUntilNow(),
            *keyboards::DisplayLineFrame(1, "H") + *keyboards::DisplayLineFrame(1, "HI"));
  EXPECT_EQ(loop_.TypingText(2), "HI");
  Press("\r");
  EXPECT_EQ(loop_.TypingState(), kTypingIdle);
  EXPECT_EQ(loop_.TypingText(2), "");
  EXPECT_EQ(com1_.SentUntilNow(), "") << "the display keeps what it shows";
  Press("LCD\r2J");
  EXPECT_EQ(com1_.SentUntilNow(), *keyboards::DisplayLineFrame(1, "J"))
      << "the line starts empty again";
}

TEST_F(DisplayTypingTest, TopLineGetsTheCharacterOfEachVirtualKey) {
  OpenPorts({{kRmx30, 1}});
  Press("LCD\r1");
  EXPECT_EQ(loop_.TypingState(), kTypingTopLine);
  EXPECT_EQ(loop_.TypingLine(), 0);
  // The numeric block's 1 is virtual key 97, "a"; the space bar a blank; two keys in one tick
  // land in ascending order.
  Press("a ");
  recorder_.QueueAsyncKeyState('Z', kKeyStateDown | kAsyncKeyStatePressed);
  recorder_.QueueAsyncKeyState('5', kKeyStateDown | kAsyncKeyStatePressed);
  Tick();
  EXPECT_EQ(com1_.SentUntilNow(),
            *keyboards::DisplayLineFrame(0, "a") + *keyboards::DisplayLineFrame(0, "a ") +
                *keyboards::DisplayLineFrame(0, "a 5") + *keyboards::DisplayLineFrame(0, "a 5Z"));
  // A key still held from its earlier press is not typed again.
  recorder_.QueueAsyncKeyState('Z', kKeyStateDown);
  Tick();
  EXPECT_EQ(com1_.SentUntilNow(), "");
  EXPECT_EQ(loop_.TypingText(1), "a 5Z");
}

}  // namespace
}  // namespace dravost
