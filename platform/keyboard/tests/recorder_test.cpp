#include "platform/keyboard/recorder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

constexpr uint32_t kPress = kKeyEventExtended;
constexpr uint32_t kRelease = kKeyEventExtended | kKeyEventKeyUp;

TEST(DescribeKeyEvent, GivesOneReadableLine) {
  EXPECT_EQ(DescribeKeyEvent({0x74, 0x3F, kPress}), "key 0x74 F5 scan 0x3f down ext");
  EXPECT_EQ(DescribeKeyEvent({0x74, 0x3F, kRelease}), "key 0x74 F5 scan 0x3f up ext");
  EXPECT_EQ(DescribeKeyEvent({0x41, 0x1E, 0}), "key 0x41 A scan 0x1e down");
  EXPECT_EQ(DescribeKeyEvent({0xE8, 0x00, kKeyEventKeyUp}), "key 0xe8 - scan 0x00 up");
  EXPECT_EQ(DescribeKeyEvent({0, 0, kKeyEventCharacter, 0xE9}), "char 0xe9 down");
  EXPECT_EQ(DescribeKeyEvent({0, 0, kKeyEventCharacter | kKeyEventKeyUp, 0x80}), "char 0x80 up");
}

TEST(Recorder, KeepsAndPrintsEachEventInOrder) {
  std::ostringstream echo;
  Recorder recorder(KeepEvents::kYes, &echo);
  recorder.SendKeyEvent({0x12, 0x38, kPress});
  recorder.SendKeyEvent({0x73, 0x3E, kPress});
  recorder.SendKeyEvent({0x73, 0x3E, kRelease});
  recorder.SendKeyEvent({0x12, 0x38, kRelease});

  EXPECT_EQ(recorder.Events(), (std::vector<KeyEvent>{{0x12, 0x38, kPress},
                                                      {0x73, 0x3E, kPress},
                                                      {0x73, 0x3E, kRelease},
                                                      {0x12, 0x38, kRelease}}));
  EXPECT_EQ(echo.str(),
            "key 0x12 Menu scan 0x38 down ext\n"
            "key 0x73 F4 scan 0x3e down ext\n"
            "key 0x73 F4 scan 0x3e up ext\n"
            "key 0x12 Menu scan 0x38 up ext\n");
  recorder.ClearEvents();
  EXPECT_TRUE(recorder.Events().empty());
}

// The service's recorder prints and forgets: its memory does not grow with the keys it is sent.
TEST(Recorder, ThatKeepsNothingOnlyPrints) {
  std::ostringstream echo;
  Recorder recorder(KeepEvents::kNo, &echo);
  recorder.SendKeyEvent({0x41, 0x1E, kPress});
  recorder.SendKeyEvent({0x41, 0x1E, kRelease});
  recorder.Flush();
  EXPECT_TRUE(recorder.Events().empty());
  EXPECT_EQ(recorder.Flushes(), 1);
  EXPECT_EQ(echo.str(), "key 0x41 A scan 0x1e down ext\nkey 0x41 A scan 0x1e up ext\n");
}

TEST(Recorder, CapsLockToggleFollowsTheTapsItRecords) {
  Recorder recorder(KeepEvents::kNo);
  EXPECT_EQ(recorder.KeyState(20), 0);
  recorder.SendKeyEvent({20, 0x3A, kPress});
  EXPECT_EQ(recorder.KeyState(20), kKeyStateToggled);
  recorder.SendKeyEvent({20, 0x3A, kRelease});
  EXPECT_EQ(recorder.KeyState(20), kKeyStateToggled);

  // Held down by the script: the tap flips the toggle and keeps the held bit.
  recorder.SetKeyState(20, kKeyStateDown);
  recorder.SendKeyEvent({20, 0x3A, kPress});
  recorder.SendKeyEvent({20, 0x3A, kRelease});
  EXPECT_EQ(recorder.KeyState(20), kKeyStateDown | kKeyStateToggled);

  // Other keys keep what the script set, whatever is pressed.
  recorder.SetKeyState(45, kKeyStateToggled);
  recorder.SendKeyEvent({45, 0x52, kPress});
  recorder.SendKeyEvent({45, 0x52, kRelease});
  EXPECT_EQ(recorder.KeyState(45), kKeyStateToggled);
}

// What a test scripts is what the recorder learns of: each script and each key event sent is one
// notice, a query none.
TEST(Recorder, EveryKeyEventAndScriptedStateIsANotice) {
  Recorder recorder(KeepEvents::kNo);
  int notices = 0;
  EXPECT_TRUE(recorder.NotifyKeyStateChanges([&notices] { ++notices; }));
  recorder.SendKeyEvent({0x41, 0x1E, kPress});
  recorder.SetKeyState(45, kKeyStateToggled);
  recorder.QueueAsyncKeyState(76, kAsyncKeyStatePressed);
  EXPECT_EQ(notices, 3);
  recorder.Flush();
  recorder.KeyState(45);
  recorder.AsyncKeyState(76);
  EXPECT_EQ(notices, 3) << "queries";
  recorder.NotifyKeyStateChanges(nullptr);
  recorder.SendKeyEvent({0x41, 0x1E, kRelease});
  EXPECT_EQ(notices, 3) << "ended";
}

TEST(Recorder, AnswersAsyncQueriesFromTheQueueThenTheHeldBit) {
  Recorder recorder(KeepEvents::kNo);
  recorder.QueueAsyncKeyState(76, kKeyStateDown | kAsyncKeyStatePressed);
  recorder.QueueAsyncKeyState(76, kAsyncKeyStatePressed);
  recorder.SetKeyState(76, kKeyStateDown | kKeyStateToggled);

  EXPECT_EQ(recorder.AsyncKeyState(76), 0x8001);
  EXPECT_EQ(recorder.AsyncKeyState(67), 0);
  EXPECT_EQ(recorder.AsyncKeyState(76), 0x0001);
  EXPECT_EQ(recorder.AsyncKeyState(76), kKeyStateDown);
  recorder.SetKeyState(76, 0);
  EXPECT_EQ(recorder.AsyncKeyState(76), 0);
}

}  // namespace
}  // namespace platform
