// The code page of the system's 8-bit texts (settings, key-map files, serial frames):
// Windows-1252. The windows show and edit Unicode texts and convert at the border.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// The Unicode text of Windows-1252 bytes; the five bytes that Windows-1252 leaves undefined become
// the control characters of the same numbers, as Windows converts them.
QString FromAnsi(std::string_view bytes);

// The Windows-1252 bytes of a text; a character that the code page lacks becomes one "?".
std::string ToAnsi(const QString& text);

}  // namespace platform
