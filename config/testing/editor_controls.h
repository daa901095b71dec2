// The controls that an editor hands to the module state, made and wired as the editors do: key
// buttons 0 to count-1 (or, for the Orinda 450, positions 1 to 49), the status label, and the two
// display boxes, whose every change sends that display line.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <string_view>

#include "config/module_state/module_state.h"

namespace velmora::testing {

class EditorControls {
 public:
  // SEND_LINE, when given, gets the line and the box's text, as the editors' change handler sends
  // it.
  EditorControls(ModuleState& state, KeyboardModel model,
                 std::function<void(uint8_t, std::string_view)> send_line);

  KeyButtonControl& Button(std::size_t index) { return *state_.KeyButton[index]; }

 private:
  ModuleState& state_;
  QWidget window_;
};

}  // namespace velmora::testing
