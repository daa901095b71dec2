// The message box of a host that registered no sink for them: one UTF-8 line on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

// corvanta: message box "<caption>": "<text>", both converted from their code page (1252 or 1253)
// to UTF-8, line breaks and other control characters written as C escapes (\n, \x05), bytes
// that the code page leaves undefined as \xNN too; ends with a line break.
std::string MessageBoxLine(std::string_view text, std::string_view caption, uint32_t code_page);

// Writes the line as WriteStandardErrorLine does.
void WriteMessageBoxLine(std::string_view text, std::string_view caption, uint32_t code_page);

}  // namespace corvanta
