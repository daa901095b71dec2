#include "config/testing/editor_controls.h"

#include <string>

#include "platform/codepage/codepage.h"

namespace velmora::testing {

EditorControls::EditorControls(ModuleState& state, KeyboardModel model,
                               std::function<void(uint8_t, std::string_view)> send_line)
    : state_(state) {
  const std::size_t first = FirstKeyElement(model);
  for (std::size_t i = first; i < first + FactsOf(model).key_count; ++i) {
    state.KeyButton[i] = new KeyButtonControl(static_cast<int16_t>(i), &window_);
  }
  state.StatusLabel = new QLabel(&window_);
  for (uint8_t line = 0; line < 2; ++line) {
    QLineEdit* box = new QLineEdit(&window_);
    state.DisplayBox[line] = box;
    if (!send_line) {
      continue;
    }
    QObject::connect(box, &QLineEdit::textChanged, box, [send_line, line](const QString& text) {
      send_line(line, platform::ToAnsi(text));
    });
  }
}

}  // namespace velmora::testing
