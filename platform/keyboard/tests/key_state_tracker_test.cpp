#include "platform/keyboard/key_state_tracker.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr uint8_t kShift = 0x10;
constexpr uint8_t kLeftShift = 0xA0;
constexpr uint8_t kRightShift = 0xA1;
constexpr uint8_t kInsert = 0x2D;

// Key codes as evdev numbers them.
KeyStateTracker EvdevTracker() {
  KeyStateTracker tracker;
  tracker.MapKeys([](const VirtualKeyRow& row) -> unsigned { return row.evdev_code; });
  return tracker;
}

TEST(KeyStateTracker, SendsEachVirtualKeyThroughItsOwnKey) {
  KeyStateTracker tracker = EvdevTracker();
  EXPECT_EQ(tracker.KeyCodeOf('A'), 30u);
  EXPECT_EQ(tracker.KeyCodeOf(kShift), 42u);  // the left-hand key
  EXPECT_EQ(tracker.KeyCodeOf(kRightShift), 54u);
  EXPECT_EQ(tracker.KeyCodeOf(0x01), 0u);  // mouse button: no key
}

TEST(KeyStateTracker, APressMarksItsKeysUntilTakenAndEitherHandCountsAsTheGenericModifier) {
  KeyStateTracker tracker = EvdevTracker();
  tracker.NotePress(54, false);  // right Shift
  EXPECT_TRUE(tracker.TakePressed(kRightShift));
  EXPECT_TRUE(tracker.TakePressed(kShift));
  EXPECT_FALSE(tracker.TakePressed(kLeftShift));
  EXPECT_FALSE(tracker.TakePressed(kShift)) << "taken by the query before";

  auto right_shift_down = [](unsigned code) { return code == 54; };
  EXPECT_TRUE(tracker.Held(kShift, right_shift_down));
  EXPECT_TRUE(tracker.Held(kRightShift, right_shift_down));
  EXPECT_FALSE(tracker.Held(kLeftShift, right_shift_down));

  tracker.NotePress(0, false);
  tracker.NotePress(100000, false);  // codes of no key are ignored
}

TEST(KeyStateTracker, ToggleFlipsWithEachFirstPressNotWithAutorepeat) {
  KeyStateTracker tracker = EvdevTracker();
  unsigned insert = tracker.KeyCodeOf(kInsert);
  EXPECT_FALSE(tracker.Toggled(kInsert));
  tracker.NotePress(insert, false);
  EXPECT_TRUE(tracker.Toggled(kInsert));
  tracker.NotePress(insert, true);
  tracker.NotePress(insert, true);
  EXPECT_TRUE(tracker.Toggled(kInsert));
  EXPECT_TRUE(tracker.TakePressed(kInsert)) << "an autorepeat is a press";
  tracker.NotePress(insert, false);
  EXPECT_FALSE(tracker.Toggled(kInsert));
}

// Left Shift stands for Shift and LShift; one press of it flips each once, never twice.
TEST(KeyStateTracker, AKeyOfTwoRowsCountsOncePerVirtualKey) {
  KeyStateTracker tracker = EvdevTracker();
  tracker.NotePress(42, false);
  EXPECT_TRUE(tracker.Toggled(kShift));
  EXPECT_TRUE(tracker.Toggled(kLeftShift));
}

}  // namespace
}  // namespace platform
