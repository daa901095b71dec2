// Key selection and assignment: giving one key, or many keys at once, a Direct-mode entry.
//
// The entry of one key is asked of the key-function chooser. To give many keys one entry, the user
// first picks them (Shift and a left click), which highlights them, then clicks a key, and the
// chosen entry goes to every picked key. The editors call these from their key buttons'
// mouse-button event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/module_state/module_state.h"

namespace velmora {

// The most keys a selection holds; a key picked beyond it is highlighted but not part of it.
inline constexpr int16_t kMaxSelectedKeys = 128;

class KeySelection {
 public:
  // SHOW_CHOOSER shows the key-function chooser modally; it leaves its entry in KeyChoice.
  KeySelection(ModuleState& state, std::function<void()> show_chooser);

  // The entry made in the chooser: "" when it was closed without OK.
  std::string AskKeyFunction();

  // Picks the key of button INDEX: remembers its colour, adds it to the selection (again, when it
  // is there already) and highlights it.
  void SelectKey(int16_t index);
  // Gives the key its remembered colour and takes every pick of it out of the selection.
  void DeselectKey(int16_t index);

  // Gives every selected key the entry TEXT as its entry and caption and its colour back, and
  // empties the selection. The Orinda 450 editor calls the second name.
  void AssignToSelectedKeys(const std::string& text);
  void AssignToSelectedOrindaKeys(const std::string& text);

 private:
  KeyButtonControl* Button(int16_t index) const;

  ModuleState& state_;
  std::function<void()> show_chooser_;
};

}  // namespace velmora
