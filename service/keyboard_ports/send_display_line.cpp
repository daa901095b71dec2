#include <cstdio>
#include <optional>
#include <string>

#include "keyboards/frames/display_line_frame.h"
#include "service/keyboard_ports/keyboard_ports.h"

namespace dravost {

// The frame goes out in three writes: STX, the line byte, then the text with its ETX. A line that
// stops taking bytes fails a write only after a few seconds; the rest of the frame is then not
// sent, so that the service waits on such a line once per display line and no longer.
void KeyboardPorts::SendDisplayLine(int16_t port, uint8_t line, std::string_view text) {
  handle_window_events_();
  const std::optional<std::string> frame = keyboards::DisplayLineFrame(line, text);
  if (!frame) {
    return;
  }
  const bool written = corvanta_.SputC(port, static_cast<uint8_t>((*frame)[0])) != 0 &&
                       corvanta_.SputC(port, static_cast<uint8_t>((*frame)[1])) != 0;
  if (written) {
    corvanta_.SputS(port, frame->substr(2));
  }
  NoteDisplayWrite(port, written);
}

// A keyboard which stopped reading takes no more lines; the service goes on, so the log says it
// once, and once more when the keyboard reads again. One whose line hung up is closed instead,
// and that is what the log says.
void KeyboardPorts::NoteDisplayWrite(int16_t port, bool written) {
  const bool failed = !written;
  if (!PortOpen(port) || (failed && CloseIfHungUp(port)) || failed == display_write_failed_[port]) {
    return;
  }
  display_write_failed_[port] = failed;
  if (written) {
    std::fprintf(stderr, "dravost: the keyboard on COM%d takes display lines again\n", port);
  } else {
    std::fprintf(stderr,
                 "dravost: the keyboard on COM%d takes no display lines: its line is gone\n", port);
  }
}

}  // namespace dravost
