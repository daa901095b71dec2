// Opens the X server that $DISPLAY names.
#pragma once

#include <X11/Xlib.h>

namespace platform {

// The connection, or nullptr when DISPLAY is not set or the server cannot be reached. An X server
// started without -noreset resets when its last client leaves and refuses connections for that
// moment, so a refused connection is tried again for up to two seconds.
Display* OpenXDisplay();

}  // namespace platform
