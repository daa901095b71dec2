// Velmora's module state: what its editors, dialogs and module routines share for the whole run.
// One object of it lives as long as the program; everything runs on the program's one thread, so
// nothing here needs a lock. Texts are Windows-1252 bytes, as the key-map files and the keyboard
// hold them. The references to the open editor's controls go null when a control goes.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>

#include "config/key_button/key_button_control.h"
#include "config/module_state/keyboard_model.h"

namespace velmora {

// The ports Velmora offers, COM1 to COM9; PortOpen has room for 0 to 9.
inline constexpr int16_t kLastComPort = 9;

// The colour that marks an echoed or a selected key: yellow.
inline constexpr uint32_t kHighlightColor = 65535;

struct ModuleState {
  // The port that Velmora uses, 1 to 9.
  int16_t ComPort = 0;
  // 1 while Velmora holds that port open.
  std::array<int16_t, kLastComPort + 1> PortOpen{};
  // 1 between the STX and the ETX of an incoming key-code frame.
  int16_t InFrame = 0;
  // 1 once the editor is closing: ends the receive loop, a download and its wait.
  int16_t QuitFlag = 0;
  // 1 while a keyboard-memory write waits for its answer; the receive loop reads nothing then.
  uint8_t PortBusy = 0;
  // The model chosen in the model chooser (KeyboardModel).
  uint8_t KeyboardType = 0;

  // The open editor's key buttons, status label and the two boxes that mirror the keyboard's
  // display lines (element 2 is never set).
  std::array<QPointer<KeyButtonControl>, keyboards::kKeyTableSize> KeyButton{};
  QPointer<QLabel> StatusLabel;
  std::array<QPointer<QLineEdit>, 3> DisplayBox{};

  // The keys' ASCII-mode texts and Direct-mode key-map entries.
  std::array<std::string, keyboards::kKeyTableSize> AsciiText{};
  std::array<std::string, keyboards::kKeyTableSize> KeyFunction{};

  // The keys picked for a common assignment, in the order picked; SelectedCount of them are used.
  std::array<int16_t, keyboards::kKeyTableSize> SelectedKeys{};
  int16_t SelectedCount = 0;
  // The back colour the key selected last had before it was highlighted.
  uint32_t SavedBackColor = 0;

  // The key being edited: the RMX editors' button index, the Orinda 450 editor's key code.
  uint8_t CurrentKey = 0;

  // The key-function chooser's entry, and the row chosen last (0 Character, 1 Key, 2 Executable).
  std::string KeyChoice;
  uint8_t ChoiceMode = 0;
};

}  // namespace velmora
