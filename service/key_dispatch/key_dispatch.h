// The middle of the service's key path: the key maps of the models, and the dispatch of one
// key-code frame's text to its entry, echoed on the keyboard's display and played.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "keyboards/models/keyboard_models.h"
#include "service/key_engine/key_engine.h"
#include "service/keyboard_ports/keyboard_ports.h"

namespace dravost {

// By key number, or by position where the Orinda table names the keys.
using KeyMap = std::array<std::string, keyboards::kKeyTableSize>;

class KeyDispatch {
 public:
  KeyDispatch(
      KeyEngine& engine, KeyboardPorts& ports, HandleWindowEvents handle_window_events = [] {});

  // The map of a model; a number that names none gives a spare map that nothing reads.
  KeyMap& MapOf(int model);

  // Enables the model, then reads the file's entries into keys 1 to 128 of its map; keys that the
  // file does not reach (missing, unreadable or short file) keep their entries.
  void LoadKeyMap(const std::string& path, int model);

  // Plays the key whose frame text the model's keyboard sent: status texts ("999...") and numbers
  // that name no key are ignored; a keyboard that echoes sees the entry and the key number.
  void DispatchKeyCode(std::string_view code_text, int model);

 private:
  void PlayEntry(const std::string& entry);

  KeyEngine& engine_;
  KeyboardPorts& ports_;
  HandleWindowEvents handle_window_events_;
  std::array<KeyMap, keyboards::kModelCount + 1> key_maps_{};
};

}  // namespace dravost
