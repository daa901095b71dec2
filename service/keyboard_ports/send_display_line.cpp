#include <optional>
#include <string>

#include "display_line_frame.h"
#include "keyboard_ports.h"

namespace dravost {

// The frame goes out in three writes: STX, the line byte, then the text with its ETX.
void KeyboardPorts::SendDisplayLine(int16_t port, uint8_t line, std::string_view text) {
  handle_window_events_();
  const std::optional<std::string> frame = DisplayLineFrame(line, text);
  if (!frame) {
    return;
  }
  corvanta_.SputC(port, static_cast<uint8_t>((*frame)[0]));
  corvanta_.SputC(port, static_cast<uint8_t>((*frame)[1]));
  corvanta_.SputS(port, frame->substr(2));
}

}  // namespace dravost
