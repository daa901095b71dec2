// The message boxes of the tests: every text shown is kept, and the answers are scripted.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box/message_box.h"

namespace platform {

// Keeps every text shown, with its style, and gives the scripted answers in order, then the
// default answers.
class ScriptedMessageBox : public MessageBox {
 public:
  void ScriptAnswer(MessageBoxAnswer answer) { answers_.push_back(answer); }
  const std::vector<std::string>& Shown() const { return shown_; }
  const std::vector<MessageBoxStyle>& ShownStyles() const { return styles_; }

 private:
  MessageBoxAnswer Present(const std::string& text, MessageBoxButtons buttons,
                           const MessageBoxStyle& style) override;

  std::deque<MessageBoxAnswer> answers_;
  std::vector<std::string> shown_;
  std::vector<MessageBoxStyle> styles_;
};

}  // namespace platform
