#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/keyboard/evdev_keyboards.h"
#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/recorder.h"
#include "platform/keyboard/uinput_events.h"
#include "testing/scratch_folder.h"

namespace platform {
namespace {

// Each key event is the key's record and the report that closes the frame; a numeric-block digit
// sent while Num Lock is off goes between taps that turn Num Lock on and off again.
TEST(AppendUinputEvents, PressesOrReleasesTheEvdevKeyThenReports) {
  struct Case {
    KeyEvent event;
    bool num_lock_tap;
    std::vector<std::pair<uint16_t, int32_t>> keys;  // code and value of each key record
  };
  const Case cases[] = {
      {{0x74, 0x3F, kKeyEventExtended}, false, {{KEY_F5, 1}}},
      {{0x74, 0x3F, kKeyEventExtended | kKeyEventKeyUp}, false, {{KEY_F5, 0}}},
      {{'A', 0x1E, 0}, false, {{KEY_A, 1}}},
      {{0xBE, 0x34, kKeyEventKeyUp}, false, {{KEY_DOT, 0}}},
      {{0x2D, 0x00, kKeyEventExtended}, false, {{KEY_INSERT, 1}}},  // the scan code plays no part
      {{0x12, 0x38, kKeyEventExtended}, false, {{KEY_LEFTALT, 1}}},
      {{0x60, 0x52, kKeyEventExtended}, true, {{KEY_NUMLOCK, 1}, {KEY_NUMLOCK, 0}, {KEY_KP0, 1}}},
      {{0x60, 0x52, kKeyEventExtended | kKeyEventKeyUp},
       true,
       {{KEY_KP0, 0}, {KEY_NUMLOCK, 1}, {KEY_NUMLOCK, 0}}},
      {{0x67, 0x47, kKeyEventExtended}, false, {{KEY_KP7, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<input_event> records;
    ASSERT_TRUE(AppendUinputEvents(c.event, c.num_lock_tap, records));
    ASSERT_EQ(records.size(), 2 * c.keys.size()) << DescribeKeyEvent(c.event);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(records[2 * i].type, EV_KEY);
      EXPECT_EQ(records[2 * i].code, c.keys[i].first);
      EXPECT_EQ(records[2 * i].value, c.keys[i].second);
      EXPECT_EQ(records[2 * i + 1].type, EV_SYN);
      EXPECT_EQ(records[2 * i + 1].code, SYN_REPORT);
      EXPECT_EQ(records[2 * i + 1].value, 0);
    }
  }
  std::vector<input_event> records;
  EXPECT_FALSE(AppendUinputEvents({0x01, 0, kKeyEventExtended}, false, records)) << "mouse button";
  EXPECT_FALSE(AppendUinputEvents({0xE8, 0, 0}, false, records)) << "unassigned";
  EXPECT_FALSE(AppendUinputEvents({0, 0, kKeyEventCharacter, 0xE9}, false, records)) << "é";
  EXPECT_TRUE(records.empty());
}

TEST(NeedsNumLock, OnlyTheNumericBlocksDigitsAndPoint) {
  for (int key = 0; key < 256; ++key) {
    const bool digit_or_point = (key >= 0x60 && key <= 0x69) || key == 0x6E;
    EXPECT_EQ(NeedsNumLock(static_cast<uint8_t>(key)), digit_or_point) << key;
  }
}

TEST(UinputKeyCodes, DeclaresEveryKeyOnceWithinTheEvdevRange) {
  std::vector<uint16_t> codes = UinputKeyCodes();
  ASSERT_FALSE(codes.empty());
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  EXPECT_GT(codes.front(), 0);
  EXPECT_LE(codes.back(), KEY_MAX);
  for (uint16_t code : {KEY_A, KEY_F24, KEY_INSERT, KEY_CAPSLOCK, KEY_102ND}) {
    EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), code)) << code;
  }
}

TEST(OpenUinputKeyboardInput, FailsCleanlyWhereNoUinputDeviceCanBeSetUp) {
  quorvant::testing::ScratchFolder folder;
  std::string missing = (folder.Path() / "uinput").string();
  std::string error;
  EXPECT_EQ(OpenUinputKeyboardInputAt(missing.c_str(), folder.Path().c_str(), error), nullptr);
  EXPECT_NE(error.find(missing), std::string::npos) << error;

  std::string plain_file = (folder.Path() / "plain").string();
  std::ofstream(plain_file) << "not a device";
  error.clear();
  EXPECT_EQ(OpenUinputKeyboardInputAt(plain_file.c_str(), folder.Path().c_str(), error), nullptr);
  EXPECT_NE(error.find("cannot be set up"), std::string::npos) << error;
}

TEST(ReadKeyEvents, NotesPressesAndAutorepeatsUntilTheDeviceIsGone) {
  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_NONBLOCK), 0);
  KeyStateTracker tracker;
  tracker.MapKeys([](const VirtualKeyRow& row) -> unsigned { return row.evdev_code; });

  auto record = [](uint16_t type, uint16_t code, int32_t value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
  };
  const input_event events[] = {
      record(EV_MSC, MSC_SCAN, 0x26), record(EV_KEY, KEY_L, 1),      record(EV_SYN, SYN_REPORT, 0),
      record(EV_KEY, KEY_L, 0),       record(EV_KEY, KEY_INSERT, 1), record(EV_KEY, KEY_INSERT, 2),
      record(EV_KEY, KEY_INSERT, 0),  record(EV_LED, LED_CAPSL, 1),
  };
  ASSERT_EQ(write(pipe_fds[1], events, sizeof events), static_cast<ssize_t>(sizeof events));

  EXPECT_TRUE(ReadKeyEvents(pipe_fds[0], tracker)) << "nothing more queued: still there";
  EXPECT_TRUE(tracker.TakePressed('L'));
  EXPECT_TRUE(tracker.TakePressed(0x2D));
  EXPECT_TRUE(tracker.Toggled(0x2D)) << "one first press and an autorepeat flip it once";
  EXPECT_FALSE(tracker.TakePressed(0x14)) << "a LED is no key press";

  close(pipe_fds[1]);
  EXPECT_FALSE(ReadKeyEvents(pipe_fds[0], tracker));
  close(pipe_fds[0]);
}

TEST(EvdevKeyboards, SkipsWhatIsNoKeyboardAndReportsNoKeyDown) {
  quorvant::testing::ScratchFolder folder;
  std::ofstream(folder.Path() / "event0") << "not a device";
  std::ofstream(folder.Path() / "mouse0") << "not a device";
  EvdevKeyboards keyboards(folder.Path().string());
  KeyStateTracker tracker;
  keyboards.TakeEvents(tracker);
  std::ofstream(folder.Path() / "event1") << "appeared later";
  keyboards.TakeEvents(tracker);
  EXPECT_EQ(keyboards.KeyboardCount(), 0u);
  EXPECT_TRUE(keyboards.HeldKeys().none());
  EXPECT_EQ(keyboards.LedOn(LED_CAPSL), std::nullopt) << "no keyboard to tell";
}

}  // namespace
}  // namespace platform
