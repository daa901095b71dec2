// The message-box stand-in: one layer through which the programs ask the user. In a desktop
// session it shows a Qt dialog; without a display it writes a log line and gives the default
// answer; tests script the answers with testing/scripted_message_box.h.
#pragma once

#include <memory>
#include <string>

namespace platform {

enum class MessageBoxButtons { kOk, kYesNo };

enum class MessageBoxAnswer { kOk, kYes, kNo };

enum class MessageBoxIcon { kNone, kCritical };

class MessageBox {
 public:
  virtual ~MessageBox() = default;

  // Shows the text (Windows-1252, like every 8-bit text of the system) and waits for the user's
  // answer.
  virtual MessageBoxAnswer Show(const std::string& text, MessageBoxButtons buttons) = 0;

  // The same with an icon beside the text; a box that shows no icons shows the text alone.
  virtual MessageBoxAnswer ShowWithIcon(const std::string& text, MessageBoxButtons buttons,
                                        MessageBoxIcon) {
    return Show(text, buttons);
  }
};

// The answer given for buttons when nobody can be asked: the first button.
MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons);

// The message boxes of this process: Qt dialogs when a Qt application with a display runs,
// otherwise log lines on standard error with the default answers.
std::unique_ptr<MessageBox> OpenMessageBox();

}  // namespace platform
