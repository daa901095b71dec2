// The texts of the look-ups as they reach the caller's fixed buffers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvanta {

// Cuts the white space (blank, tab, line feed, vertical tab, form feed, carriage return) at the
// end of the text in place and gives its first character that is not white space; null for null.
char* TrimSpace(char* text);

// The same on a string: its end's white space cut.
std::string TrimmedEnd(std::string_view text);

// Replaces every "/" by "-".
void SlashToDash(std::string& text);

// Copies at most size - 1 bytes of text into buffer and ends it with a zero byte; nothing for a
// null buffer or a size of 0.
void CopyToBuffer(std::string_view text, char* buffer, size_t size);

}  // namespace corvanta
