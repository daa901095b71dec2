// The message boxes of the tests: every text shown is kept, and the answers are scripted.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box/message_box.h"

namespace platform {

// Keeps every text shown, with its style, and gives the scripted answers in order, then the
// default answers; once asking has stopped, only the default answers.
class ScriptedMessageBox : public MessageBox {
 public:
  void StopAsking() override { asking_stopped_ = true; }

  void ScriptAnswer(MessageBoxAnswer answer) { answers_.push_back(answer); }
  // Runs ACTION while the next box is open, before it is answered: what happens while the user
  // has not answered yet.
  void WhileNextIsOpen(std::function<void()> action) { while_open_ = std::move(action); }
  const std::vector<std::string>& Shown() const { return shown_; }
  const std::vector<MessageBoxStyle>& ShownStyles() const { return styles_; }

 private:
  MessageBoxAnswer Present(const std::string& text, MessageBoxButtons buttons,
                           const MessageBoxStyle& style) override;

  std::deque<MessageBoxAnswer> answers_;
  std::function<void()> while_open_;
  bool asking_stopped_ = false;
  std::vector<std::string> shown_;
  std::vector<MessageBoxStyle> styles_;
};

}  // namespace platform
