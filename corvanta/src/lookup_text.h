// The texts of the look-ups as they reach the caller's fixed buffers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvanta {

// The text from its first character that is not white space (blank, tab, line feed, vertical
// tab, form feed, carriage return) to its last.
std::string_view TrimSpace(std::string_view text);

// The text with the white space at its end cut.
std::string TrimmedEnd(std::string_view text);

// Replaces every "/" by "-".
void SlashToDash(std::string& text);

// Copies at most size - 1 bytes of text into buffer and ends it with a zero byte; nothing for a
// null buffer or a size of 0.
void CopyToBuffer(std::string_view text, char* buffer, size_t size);

}  // namespace corvanta
