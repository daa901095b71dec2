// Whether this process can ask the user in a dialog: a dialog that nobody can see would wait for
// ever, so the layers that show dialogs ask here first and otherwise log and take a default.
#pragma once

namespace platform {

// True when a Qt widget application runs on a platform that shows windows (not the offscreen or
// minimal platform).
bool CanShowDialogs();

}  // namespace platform
