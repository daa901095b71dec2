// The service without a display (a service of the manager outside a desktop session): its windows
// exist unshown on Qt's offscreen platform, and its message boxes become log lines.
#pragma once

namespace dravost {

// Chooses the offscreen platform when no Qt platform is set and neither an X nor a Wayland display
// is; call before the application object is made.
void ChooseQtPlatform();

}  // namespace dravost
