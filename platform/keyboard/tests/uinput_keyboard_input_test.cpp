#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/keyboard/evdev_keyboards.h"
#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/uinput_events.h"
#include "testing/scratch_folder.h"

namespace platform {
namespace {

TEST(UinputEventsFor, PressesOrReleasesTheEvdevKeyThenReports) {
  struct Case {
    KeyEvent event;
    uint16_t code;
    int32_t value;
  };
  const Case cases[] = {
      {{0x74, 0x3F, kKeyEventExtended}, KEY_F5, 1},
      {{0x74, 0x3F, kKeyEventExtended | kKeyEventKeyUp}, KEY_F5, 0},
      {{'A', 0x1E, 0}, KEY_A, 1},
      {{0xBE, 0x34, kKeyEventKeyUp}, KEY_DOT, 0},
      {{0x2D, 0x00, kKeyEventExtended}, KEY_INSERT, 1},  // the scan code plays no part
      {{0x12, 0x38, kKeyEventExtended}, KEY_LEFTALT, 1},
  };
  for (const Case& c : cases) {
    std::vector<input_event> records = UinputEventsFor(c.event);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, EV_KEY);
    EXPECT_EQ(records[0].code, c.code);
    EXPECT_EQ(records[0].value, c.value);
    EXPECT_EQ(records[1].type, EV_SYN);
    EXPECT_EQ(records[1].code, SYN_REPORT);
    EXPECT_EQ(records[1].value, 0);
  }
  EXPECT_TRUE(UinputEventsFor({0x01, 0, kKeyEventExtended}).empty()) << "mouse button";
  EXPECT_TRUE(UinputEventsFor({0xE8, 0, 0}).empty()) << "unassigned";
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
  std::string missing = (folder.path() / "uinput").string();
  std::string error;
  EXPECT_EQ(OpenUinputKeyboardInputAt(missing.c_str(), folder.path().c_str(), error), nullptr);
  EXPECT_NE(error.find(missing), std::string::npos) << error;

  std::string plain_file = (folder.path() / "plain").string();
  std::ofstream(plain_file) << "not a device";
  error.clear();
  EXPECT_EQ(OpenUinputKeyboardInputAt(plain_file.c_str(), folder.path().c_str(), error), nullptr);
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
  std::ofstream(folder.path() / "event0") << "not a device";
  std::ofstream(folder.path() / "mouse0") << "not a device";
  EvdevKeyboards keyboards(folder.path().string());
  KeyStateTracker tracker;
  keyboards.TakeEvents(tracker);
  std::ofstream(folder.path() / "event1") << "appeared later";
  keyboards.TakeEvents(tracker);
  EXPECT_EQ(keyboards.KeyboardCount(), 0u);
  EXPECT_TRUE(keyboards.HeldKeys().none());
  EXPECT_FALSE(keyboards.LedOn(LED_CAPSL));
}

}  // namespace
}  // namespace platform
