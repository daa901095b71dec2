// Icons drawn onto a surface.
#pragma once

#include <QIcon>

namespace platform {

class DeviceContext;

// Draws `icon` at (x, y), stretched to width by height pixels, through its own transparency.
// The icon's image closest to that size is stretched by the nearest pixel. Opaque pixels replace
// the surface's, transparent ones leave them, and partly transparent ones are blended over them
// (on a monochrome surface the result is then black or white). A null icon or a width or height
// below 1 draws nothing.
void DrawIconEx(DeviceContext& dc, int x, int y, const QIcon& icon, int width, int height);

}  // namespace platform
