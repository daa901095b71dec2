// How the library reaches the host's windows: through the sinks that the host registers
// (corvanta_host.h). Without a sink, a window text goes nowhere and a message is not posted.
#pragma once

#include <cstdint>

#include "corvanta/corvanta_host.h"

namespace corvanta {

// Sets the text of a host window; nothing for window 0 or without a sink.
void SetHostWindowText(CorvantaWindow window, const char* text);

// Posts a message to a host window; non-zero when the sink posted it, 0 without a sink.
int32_t PostHostMessage(CorvantaWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace corvanta
