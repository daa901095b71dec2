// The message-box stand-in: one layer through which the programs ask the user. In a desktop
// session it shows a Qt dialog; without a display it writes a log line and gives the default
// answer; tests script the answers with testing/scripted_message_box.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class MessageBoxButtons { kOk, kYesNo };

enum class MessageBoxAnswer { kOk, kYes, kNo };

enum class MessageBoxIcon { kNone, kInformation, kQuestion, kWarning, kCritical };

// How a box looks besides its text and buttons: an icon, and a title of its own (Windows-1252);
// without one the box bears the program's name.
struct MessageBoxStyle {
  MessageBoxIcon icon = MessageBoxIcon::kNone;
  std::optional<std::string> title;

  friend bool operator==(const MessageBoxStyle&, const MessageBoxStyle&) = default;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;

  // Shows the text (Windows-1252, like every 8-bit text of the system) and waits for the user's
  // answer.
  MessageBoxAnswer Show(const std::string& text, MessageBoxButtons buttons,
                        const MessageBoxStyle& style = {}) {
    return Present(text, buttons, style);
  }

  // The program is stopping and asks nobody any more: the box that waits for an answer now, if
  // any, closes with its default answer, and later boxes give theirs at once.
  virtual void StopAsking() = 0;

 private:
  virtual MessageBoxAnswer Present(const std::string& text, MessageBoxButtons buttons,
                                   const MessageBoxStyle& style) = 0;
};

// The answer given for buttons when nobody can be asked: the first button.
MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons);

// The message boxes of this process: Qt dialogs when a Qt application with a display runs,
// otherwise log lines on standard error with the default answers.
std::unique_ptr<MessageBox> OpenMessageBox();

}  // namespace platform
