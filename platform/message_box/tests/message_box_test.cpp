#include <gtest/gtest.h>

#include <QApplication>

#include "platform/message_box/testing/scripted_message_box.h"

namespace platform {
namespace {

TEST(ScriptedMessageBox, GivesScriptedAnswersThenDefaultsAndKeepsTexts) {
  ScriptedMessageBox box;
  box.ScriptAnswer(MessageBoxAnswer::kNo);
  EXPECT_EQ(box.Show("Stop Service?", MessageBoxButtons::kYesNo), MessageBoxAnswer::kNo);
  EXPECT_EQ(box.Show("Stop Service?", MessageBoxButtons::kYesNo), MessageBoxAnswer::kYes);
  EXPECT_EQ(box.Show("Error Open COM3", MessageBoxButtons::kOk), MessageBoxAnswer::kOk);
  EXPECT_EQ(box.ShowWithIcon("Can not convert", MessageBoxButtons::kOk, MessageBoxIcon::kCritical),
            MessageBoxAnswer::kOk);
  EXPECT_EQ(box.Shown(), (std::vector<std::string>{"Stop Service?", "Stop Service?",
                                                   "Error Open COM3", "Can not convert"}));
  EXPECT_EQ(box.Icons(),
            (std::vector<MessageBoxIcon>{MessageBoxIcon::kNone, MessageBoxIcon::kNone,
                                         MessageBoxIcon::kNone, MessageBoxIcon::kCritical}));
}

// Without a display nobody can answer: the box must not wait, and the text reaches the log.
TEST(SessionMessageBox, WithoutADisplayLogsAndGivesTheDefaultAnswer) {
  std::unique_ptr<MessageBox> box = OpenMessageBox();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(box->Show("Port COM#1 Allready Opened", MessageBoxButtons::kOk), MessageBoxAnswer::kOk);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Port COM#1 Allready Opened"),
            std::string::npos);

  int argc = 1;
  char name[] = "message_box_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(box->Show("Stop Service?", MessageBoxButtons::kYesNo), MessageBoxAnswer::kYes);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Stop Service?"), std::string::npos);
}

}  // namespace
}  // namespace platform
