// How the library reaches the host: through the sinks that the host registers (corvanta_host.h).
// Without a sink, a window text goes nowhere, a message is not posted and a message box is a line
// on standard error.
#pragma once

#include <cstdint>
#include <string_view>

#include "corvanta/corvanta_host.h"

namespace corvanta {

// Sets the text of a host window; nothing for window 0 or without a sink. True when a sink got it.
bool SetHostWindowText(CorvantaWindow window, const char* text);

// Posts a message to a host window; non-zero when the sink posted it, 0 without a sink.
int32_t PostHostMessage(CorvantaWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// The code pages of the library's 8-bit texts.
inline constexpr uint32_t kWindows1252 = 1252;
inline constexpr uint32_t kWindows1253 = 1253;

// Shows a message box (OK button, no owner) and returns when the user closed it.
void ShowHostMessageBox(std::string_view text, std::string_view caption,
                        uint32_t code_page = kWindows1252);

}  // namespace corvanta
