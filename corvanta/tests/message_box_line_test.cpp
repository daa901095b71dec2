// The message box of a host without a sink: one UTF-8 line on standard error.
#include "corvanta/src/message_box_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "corvanta/src/host_sinks.h"

namespace corvanta {
namespace {

TEST(MessageBoxLineTest, CodePagesBecomeUtf8AndControlCharactersEscapes) {
  EXPECT_EQ(MessageBoxLine("\n---->Expected: 06, Received: 15", "error", kWindows1252),
            "corvanta: message box \"error\": \"\\n---->Expected: 06, Received: 15\"\n");
  EXPECT_EQ(MessageBoxLine("\xC5rror", "File error: Could not open image file", kWindows1253),
            "corvanta: message box \"File error: Could not open image file\": \"Εrror\"\n");
  EXPECT_EQ(MessageBoxLine("caf\xE9 \x80 \"q\" \\", "", kWindows1252),
            "corvanta: message box \"\": \"café € \\\"q\\\" \\\\\"\n");
  // Bytes the code page leaves undefined, and other control characters.
  EXPECT_EQ(MessageBoxLine("\x81\xAA\x05", "x", kWindows1253),
            "corvanta: message box \"x\": \"\\x81\\xAA\\x05\"\n");
}

TEST(MessageBoxLineTest, AFullStandardErrorDropsTheLineInsteadOfWaiting) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  int saved = dup(STDERR_FILENO);
  dup2(pipe_ends[1], STDERR_FILENO);
  // Fill the pipe to the brim without blocking.
  fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
  std::string block(4096, 'x');
  while (write(pipe_ends[1], block.data(), block.size()) > 0) {
  }
  ShowHostMessageBox("text", "caption");
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(pipe_ends[1]);
  close(pipe_ends[0]);
}

}  // namespace
}  // namespace corvanta
