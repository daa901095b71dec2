#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/keyboard/keyboard_input.h"
#include "platform/keyboard/recorder.h"
#include "testing/scoped_environment.h"

namespace platform {
namespace {

bool IsRecorder(const std::unique_ptr<KeyboardInput>& input) {
  return dynamic_cast<Recorder*>(input.get()) != nullptr;
}

TEST(OpenKeyboardInput, GivesTheBackendThatTheSettingNames) {
  quorvant::testing::ScopedEnvironment backend("QUORVANT_KEYBOARD", "recorder");
  EXPECT_TRUE(IsRecorder(OpenKeyboardInput()));
}

TEST(OpenKeyboardInput, FallsBackToTheRecorderWhenTheNamedBackendCannotStart) {
  if (access("/dev/uinput", W_OK) == 0) {
    GTEST_SKIP() << "this machine has a writable /dev/uinput";
  }
  quorvant::testing::ScopedEnvironment display("DISPLAY", nullptr);
  for (const char* name : {"x11", "uinput", "no-such-backend", ""}) {
    quorvant::testing::ScopedEnvironment backend("QUORVANT_KEYBOARD", name);
    std::unique_ptr<KeyboardInput> input = OpenKeyboardInput();
    ASSERT_NE(input, nullptr) << name;
    EXPECT_TRUE(IsRecorder(input)) << name;
  }
}

}  // namespace
}  // namespace platform
