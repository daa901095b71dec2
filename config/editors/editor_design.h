// The key-map editors are one form on one pattern; what sets them apart is data: the model's row
// and, here, the form's name and titles, the keys and where they stand, and the few steps in which
// one editor does otherwise than the RMX-98's.
#pragma once

#include <QRect>
#include <cstdint>
#include <string_view>
#include <vector>

#include "config/module_state/keyboard_model.h"

namespace velmora {

// A key button: its index in the form's Command1 array (the key number less 1, or the key code
// where the Orinda table names the keys) and where it stands in the key grid, in pixels.
struct KeyPlace {
  int16_t index;
  QRect place;
};

// What the model's row does not tell of its editor. The model's facts shape the rest: its mode
// options, handshake box and "Download Keys" come with its mode, handshake and memory.
struct EditorDesign {
  KeyboardModel model;
  // The form's name, which is its object name: "Form1", "FrmMain", "Form2", "Form3".
  std::string_view form_name;
  std::string_view title;
  // Label2's model name; empty for none.
  std::string_view model_label = {};
  std::vector<KeyPlace> keys;
  // The two display boxes stand in the grid's free top left corner, beside the short key rows;
  // otherwise above the grid.
  bool display_beside_keys = false;
  // The status label shows the path of the key map loaded at the start.
  bool shows_map_path = false;
  // A port choice does nothing while the service's process runs.
  bool port_choice_asks_for_service = false;
  // A port choice also sends the handshake setting.
  bool port_choice_sends_handshake = false;
  // A mode choice shows "DIRECT Mode" or "ASCII Mode" before the frame's end goes out, and the load
  // shows "DIRECT Mode" after it writes a missing mode.
  bool tells_mode = false;
  // Mouse buttons other than the left and the right one do nothing.
  bool ignores_middle_button = false;
};

const EditorDesign& EditorDesignOf(KeyboardModel model);

// Twips, the unit the forms were laid out in, at 15 a pixel.
constexpr int Pixels(int twips) {
  return twips / 15;
}

}  // namespace velmora
