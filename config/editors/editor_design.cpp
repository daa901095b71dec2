#include "config/editors/editor_design.h"

#include <array>

#include "keyboards/orinda/orinda_key_codes.h"

namespace velmora {
namespace {

// The RMX keys: 570 by 615 twips, 585 apart in a row and 630 from row to row.
constexpr int kKeyWidth = Pixels(570);
constexpr int kKeyHeight = Pixels(615);
constexpr int kColumnStep = Pixels(585);
constexpr int kRowStep = Pixels(630);

// Keys numbered left to right, then top to bottom: the first two rows hold SHORT keys in the
// rightmost of COLUMNS columns, the rows below COLUMNS keys each.
std::vector<KeyPlace> RmxGrid(int key_count, int columns, int short_row) {
  std::vector<KeyPlace> keys;
  int16_t index = 0;
  for (int row = 0; index < key_count; ++row) {
    const int first_column = row < 2 ? columns - short_row : 0;
    for (int column = first_column; column < columns && index < key_count; ++column) {
      keys.push_back({index++, QRect(column * kColumnStep, row * kRowStep, kKeyWidth, kKeyHeight)});
    }
  }
  return keys;
}

// Rows of five keys, about 660 twips apart in a row and 650 from row to row.
std::vector<KeyPlace> Rmx30Grid(int key_count) {
  std::vector<KeyPlace> keys;
  for (int16_t index = 0; index < key_count; ++index) {
    keys.push_back({index, QRect((index % 5) * Pixels(660), (index / 5) * Pixels(650), kKeyWidth,
                                 kKeyHeight)});
  }
  return keys;
}

// Positions run left to right, then top to bottom: two wide keys at the right of the first two
// rows, then rows of seven narrow keys and two wide ones. Each button carries its position's code.
std::vector<KeyPlace> OrindaGrid() {
  constexpr int kNarrowColumns = 7;
  constexpr int kWideWidth = Pixels(1395);
  constexpr int kWideStep = Pixels(1410);
  std::vector<KeyPlace> keys;
  std::size_t position = 0;
  for (int row = 0; position < keyboards::OrindaKeyCodes.size(); ++row) {
    const int y = row * kRowStep;
    if (row >= 2) {
      for (int column = 0; column < kNarrowColumns; ++column) {
        keys.push_back({keyboards::OrindaKeyCodes[position++],
                        QRect(column * kColumnStep, y, kKeyWidth, kKeyHeight)});
      }
    }
    for (int wide = 0; wide < 2; ++wide) {
      keys.push_back(
          {keyboards::OrindaKeyCodes[position++],
           QRect(kNarrowColumns * kColumnStep + wide * kWideStep, y, kWideWidth, kKeyHeight)});
    }
  }
  return keys;
}

int KeysOf(KeyboardModel model) {
  return static_cast<int>(FactsOf(model).key_count);
}

}  // namespace

// By the model's row, in the table's order.
const EditorDesign& EditorDesignOf(KeyboardModel model) {
  static const std::array<EditorDesign, keyboards::kModels.size()> kDesigns = {{
      {.model = kRmx128,
       .form_name = "Form1",
       .title = "Setup Keyboard",
       .model_label = "RMX-128",
       .keys = RmxGrid(KeysOf(kRmx128), 18, 10),
       .display_beside_keys = true,
       .shows_map_path = true,
       .port_choice_asks_for_service = true,
       .tells_mode = true,
       .ignores_middle_button = true},
      {.model = kRmx98,
       .form_name = "FrmMain",
       .title = "Setup Keyboard",
       .model_label = "RMX-98",
       .keys = RmxGrid(KeysOf(kRmx98), 16, 9),
       .display_beside_keys = true,
       .shows_map_path = true,
       .port_choice_asks_for_service = true,
       .port_choice_sends_handshake = true},
      {.model = kRmx30,
       .form_name = "Form2",
       .title = "RMX-30",
       .keys = Rmx30Grid(KeysOf(kRmx30)),
       .shows_map_path = true,
       .tells_mode = true},
      {.model = kOrinda450,
       .form_name = "Form3",
       .title = "Setup Keyboard",
       .model_label = "Orinda-450",
       .keys = OrindaGrid()},
  }};
  return kDesigns[model];
}

}  // namespace velmora
