#include "platform/message_box/testing/scripted_message_box.h"

namespace platform {

MessageBoxAnswer ScriptedMessageBox::Present(const std::string& text, MessageBoxButtons buttons,
                                             const MessageBoxStyle& style) {
  shown_.push_back(text);
  styles_.push_back(style);
  if (answers_.empty()) {
    return DefaultAnswer(buttons);
  }
  const MessageBoxAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform
