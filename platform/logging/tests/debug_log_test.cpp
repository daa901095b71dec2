#include "platform/logging/debug_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testing/scoped_environment.h"

namespace platform {
namespace {

// The journal stream that names what standard error is now.
std::string StandardErrorStream() {
  struct stat standard_error {};
  fstat(STDERR_FILENO, &standard_error);
  return std::to_string(standard_error.st_dev) + ":" + std::to_string(standard_error.st_ino);
}

TEST(LogDebug, GoesToTheJournalAtDebugPriorityAndNowhereElse) {
  ::testing::internal::CaptureStderr();
  const std::string journal = StandardErrorStream();
  struct Case {
    const char* stream;
    const char* logged;
  };
  const Case cases[] = {
      {nullptr, ""},
      {"0:0", ""},
      {"not a stream", ""},
      {journal.c_str(), "<7>sound: no device\n"},
  };
  std::string expected;
  for (const Case& c : cases) {
    quorvant::testing::ScopedEnvironment stream("JOURNAL_STREAM", c.stream);
    LogDebug("sound: no device");
    expected += c.logged;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
}

}  // namespace
}  // namespace platform
