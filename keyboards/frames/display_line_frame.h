// The display-line frame (PC to keyboard), 19 bytes: STX, the line (0x00 top, 0x01 bottom), the
// text in 16 positions, ETX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keyboards {

inline constexpr std::size_t kDisplayWidth = 16;
inline constexpr std::size_t kDisplayLineFrameSize = kDisplayWidth + 3;

// The text as the display shows it: cut or blank-padded to 16 positions, and every character below
// 0x20 a blank, so that no STX, ETX or zero inside a text can break the frame.
std::string DisplayLineText(std::string_view text);

// The whole frame for line 0 or 1; nothing for any other line.
std::optional<std::string> DisplayLineFrame(uint8_t line, std::string_view text);

}  // namespace keyboards
