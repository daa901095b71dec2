#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/keyboard/keyboard_input.h"
#include "platform/keyboard/recorder.h"

namespace platform {
namespace {

// Sets or clears an environment variable for the scope, then puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

bool IsRecorder(const std::unique_ptr<KeyboardInput>& input) {
  return dynamic_cast<Recorder*>(input.get()) != nullptr;
}

TEST(OpenKeyboardInput, GivesTheBackendThatTheSettingNames) {
  ScopedEnvironment backend("QUORVANT_KEYBOARD", "recorder");
  EXPECT_TRUE(IsRecorder(OpenKeyboardInput()));
}

TEST(OpenKeyboardInput, FallsBackToTheRecorderWhenTheNamedBackendCannotStart) {
  ScopedEnvironment display("DISPLAY", nullptr);
  for (const char* name : {"x11", "no-such-backend"}) {
    ScopedEnvironment backend("QUORVANT_KEYBOARD", name);
    std::unique_ptr<KeyboardInput> input = OpenKeyboardInput();
    ASSERT_NE(input, nullptr) << name;
    EXPECT_TRUE(IsRecorder(input)) << name;
  }
}

TEST(OpenKeyboardInput, ChoosesTheXServerWhereADisplayIsSet) {
  if (getenv("DISPLAY") == nullptr) {
    GTEST_SKIP() << "needs an X server: DISPLAY is not set";
  }
  for (const char* name : {"x11", ""}) {
    ScopedEnvironment backend("QUORVANT_KEYBOARD", name);
    EXPECT_FALSE(IsRecorder(OpenKeyboardInput())) << name;
  }
}

}  // namespace
}  // namespace platform
