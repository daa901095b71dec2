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

// Six rows of five keys, about 660 twips apart in a row and 650 from row to row.
std::vector<KeyPlace> Rmx30Grid() {
  std::vector<KeyPlace> keys;
  for (int16_t index = 0; index < 30; ++index) {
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

}  // namespace

const EditorDesign& EditorDesignOf(KeyboardModel model) {
  static const std::array<EditorDesign, 4> kDesigns = {{
      {kRmx128, "Form1", "Setup Keyboard", "RMX-128", RmxGrid(128, 18, 10), true, true, true, false,
       true, true},
      {kRmx98, "FrmMain", "Setup Keyboard", "RMX-98", RmxGrid(98, 16, 9), true, true, true, true,
       false, false},
      {kRmx30, "Form2", "RMX-30", "", Rmx30Grid(), false, true, false, false, true, false},
      {kOrinda450, "Form3", "Setup Keyboard", "Orinda-450", OrindaGrid(), false, false, false,
       false, false, false},
  }};
  return kDesigns[model <= kOrinda450 ? model : kOrinda450];
}

}  // namespace velmora
