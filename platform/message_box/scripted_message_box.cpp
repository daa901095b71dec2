#include "platform/message_box/message_box.h"

namespace platform {

MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons) {
  return buttons == MessageBoxButtons::kYesNo ? MessageBoxAnswer::kYes : MessageBoxAnswer::kOk;
}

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
