// Xlib's default handlers end the program: the one for a lost connection to the X server, and the
// one for a request that the server refuses. The keyboard layer's connections outlive their server,
// and the window stand-in names windows of other programs, which may go away at any moment; such a
// connection registers here. Xlib's handlers are the process's, so a connection that is not
// registered keeps the handlers the process had.
#pragma once

#include <X11/Xlib.h>

namespace platform {

// What becomes of a refused request of the connection: the process's own handler hears it, or
// nothing does (the request just has no effect).
enum class XRequestErrors : bool { kToProcessHandler, kIgnored };

// From now on a lost connection does not end the program: Xlib calls the connection's own exit
// handler (XSetIOErrorExitHandler), and every later call on the connection does nothing. A request
// error is handled as `errors` says; call XSync after a request whose error must not come later.
void AdoptXConnection(Display* display, XRequestErrors errors);

// Forgets the connection. The display is only compared, so it may be closed already.
void ReleaseXConnection(Display* display);

}  // namespace platform
