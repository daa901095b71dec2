#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/keyboard/keyboard_input.h"
#include "platform/keyboard/recorder.h"

namespace platform {
namespace {

TEST(OpenKeyboardInput, GivesTheRecorderThatTheSettingNames) {
  ASSERT_EQ(setenv("QUORVANT_KEYBOARD", "recorder", 1), 0);
  std::unique_ptr<KeyboardInput> input = OpenKeyboardInput();
  EXPECT_NE(dynamic_cast<Recorder*>(input.get()), nullptr);
}

}  // namespace
}  // namespace platform
