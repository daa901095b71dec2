#include "platform/message_box/testing/scripted_message_box.h"

namespace platform {

MessageBoxAnswer ScriptedMessageBox::Show(const std::string& text, MessageBoxButtons buttons) {
  return ShowWithIcon(text, buttons, MessageBoxIcon::kNone);
}

MessageBoxAnswer ScriptedMessageBox::ShowWithIcon(const std::string& text,
                                                  MessageBoxButtons buttons, MessageBoxIcon icon) {
  shown_.push_back(text);
  icons_.push_back(icon);
  if (answers_.empty()) {
    return DefaultAnswer(buttons);
  }
  const MessageBoxAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform
