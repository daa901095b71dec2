// The message boxes of the tests: every text shown is kept, and the answers are scripted.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box/message_box.h"

namespace platform {

// Keeps every text shown, with its icon, and gives the scripted answers in order, then the default
// answers.
class ScriptedMessageBox : public MessageBox {
 public:
  MessageBoxAnswer Show(const std::string& text, MessageBoxButtons buttons) override;
  MessageBoxAnswer ShowWithIcon(const std::string& text, MessageBoxButtons buttons,
                                MessageBoxIcon icon) override;

  void ScriptAnswer(MessageBoxAnswer answer) { answers_.push_back(answer); }
  const std::vector<std::string>& Shown() const { return shown_; }
  const std::vector<MessageBoxIcon>& Icons() const { return icons_; }

 private:
  std::deque<MessageBoxAnswer> answers_;
  std::vector<std::string> shown_;
  std::vector<MessageBoxIcon> icons_;
};

}  // namespace platform
