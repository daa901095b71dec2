#include "platform/keyboard/key_state_tracker.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr uint8_t kShift = 0x10;
constexpr uint8_t kLeftShift = 0xA0;
constexpr uint8_t kRightShift = 0xA1;
constexpr uint8_t kInsert = 0x2D;
constexpr uint8_t kNumpad0 = 0x60;
constexpr unsigned kEvdevInsert = 110;

// Key codes as evdev numbers them.
KeyStateTracker EvdevTracker() {
  KeyStateTracker tracker;
  tracker.MapKeys([](const VirtualKeyRow& row) -> unsigned { return row.evdev_code; });
  return tracker;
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
  const unsigned insert = kEvdevInsert;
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

// The backend's own press flips the toggle at once; once the machine shows it back (NotePress),
// the flip is the machine's and the own one is forgotten, so that it never counts twice.
TEST(KeyStateTracker, OwnPressesFlipAtOnceAndCountOnceWhenShownBack) {
  KeyStateTracker tracker = EvdevTracker();
  tracker.NoteOwnPress(kEvdevInsert);
  EXPECT_TRUE(tracker.Toggled(kInsert));
  EXPECT_FALSE(tracker.TakePressed(kInsert)) << "pressed only once the machine shows it";
  tracker.NotePress(kEvdevInsert, false);
  tracker.ForgetOwnPresses();
  EXPECT_TRUE(tracker.Toggled(kInsert));
  EXPECT_TRUE(tracker.TakePressed(kInsert));
}

// A key lent to a virtual key for a moment counts as it until it is taken back.
TEST(KeyStateTracker, AddedKeyCodesCountUntilRemoved) {
  KeyStateTracker tracker = EvdevTracker();
  constexpr unsigned kSpare = 700;
  tracker.AddKeyCode(kSpare, kNumpad0);
  tracker.NotePress(kSpare, false);
  EXPECT_TRUE(tracker.TakePressed(kNumpad0));
  EXPECT_TRUE(tracker.Held(kNumpad0, [](unsigned code) { return code == kSpare; }));
  tracker.RemoveKeyCode(kSpare);
  tracker.NotePress(kSpare, false);
  EXPECT_FALSE(tracker.TakePressed(kNumpad0));
  EXPECT_FALSE(tracker.Held(kNumpad0, [](unsigned code) { return code == kSpare; }));
  tracker.NotePress(82, false);  // the numeric block's own key still counts
  EXPECT_TRUE(tracker.TakePressed(kNumpad0));
}

}  // namespace
}  // namespace platform
