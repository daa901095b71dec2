#include "platform/message_box/testing/scripted_message_box.h"

namespace platform {

MessageBoxAnswer ScriptedMessageBox::Show(const std::string& text, MessageBoxButtons buttons) {
  shown_.push_back(text);
  if (answers_.empty()) {
    return DefaultAnswer(buttons);
  }
  const MessageBoxAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform
