#include "platform/message_box/testing/scripted_message_box.h"

#include <utility>

namespace platform {

MessageBoxAnswer ScriptedMessageBox::Present(const std::string& text, MessageBoxButtons buttons,
                                             const MessageBoxStyle& style) {
  shown_.push_back(text);
  styles_.push_back(style);
  if (while_open_) {
    std::exchange(while_open_, nullptr)();
  }
  if (asking_stopped_ || answers_.empty()) {
    return DefaultAnswer(buttons);
  }
  const MessageBoxAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform
