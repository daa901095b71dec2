// The keyboard service program: its parts made, its window started up with the command line, and
// its event loop run. The program that users install runs it as it stands; a test build of the
// program puts its own message boxes in and looks at the window.
#pragma once

#include <QApplication>
#include <functional>

#include "platform/message_box/message_box.h"

namespace dravost {

struct ProgramSeams {
  // The message boxes; the session's own when null.
  platform::MessageBox* message_box = nullptr;
  // Called with the service window before its start-up runs.
  std::function<void(QWidget& window)> window_made;
};

// Gives the program's exit code.
int RunDravost(QApplication& application, int argc, char* argv[], const ProgramSeams& seams = {});

}  // namespace dravost
