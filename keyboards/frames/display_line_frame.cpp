#include "keyboards/frames/display_line_frame.h"

#include "keyboards/frames/control_bytes.h"

namespace keyboards {

std::string DisplayLineText(std::string_view text) {
  std::string shown(kDisplayWidth, ' ');
  for (std::size_t i = 0; i < kDisplayWidth && i < text.size(); ++i) {
    if (static_cast<uint8_t>(text[i]) >= 0x20) {
      shown[i] = text[i];
    }
  }
  return shown;
}

std::optional<std::string> DisplayLineFrame(uint8_t line, std::string_view text) {
  if (line > 1) {
    return std::nullopt;
  }
  std::string frame;
  frame.push_back(static_cast<char>(kStx));
  frame.push_back(static_cast<char>(line));
  frame += DisplayLineText(text);
  frame.push_back(static_cast<char>(kEtx));
  return frame;
}

}  // namespace keyboards
