// A user who follows a script on the real Velmora forms.
//
// The user chooses the model in the model chooser, types a line onto the keyboard's display, waits
// for a key's echo, gives keys their entries through the key-function chooser, writes the key map
// and exits. Each step is reported on standard output as it is done. The steps run from a timer
// inside Velmora's own loops.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "config/velmora/velmora.h"
#include "platform/file_dialog/testing/scripted_file_dialog.h"

namespace velmora {

struct Script {
  KeyboardModel model = kRmx98;
  // Typed into the top display box; empty for none.
  std::string display;
  // Whether to wait for the echo of a key pressed on the keyboard.
  bool await_echo = false;
  // Key number (1 to the model's keys) and the entry the chooser makes for it.
  std::vector<std::pair<int, std::string>> keys;
  // Where "Write File" writes the key map; empty for no writing.
  std::string map;
};

class ScriptedUser : public QObject {
 public:
  // FILES answers "Write File" with the script's map.
  ScriptedUser(Velmora& velmora, platform::ScriptedFileDialog& files, Script script);

  // Starts following the script; a step that cannot be done within LIMIT ends the program.
  void Start(std::chrono::milliseconds limit);

 private:
  using Step = std::function<bool()>;
  void Next();
  void Say(const std::string& text);

  Velmora& velmora_;
  platform::ScriptedFileDialog& files_;
  std::vector<Step> steps_;
  std::size_t step_ = 0;
  QTimer tick_;
  QTimer limit_;
};

}  // namespace velmora
