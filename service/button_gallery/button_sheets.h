// Sheets of the owner-drawn button: for one look, every shape in every state, with rows for a
// gradient and a picture; and an overview of the eight looks.
#pragma once

#include <QImage>

namespace button_gallery {

// The sheet of look `style` (0 to 7): a row per shape 0 to 8, then a gradient row and a picture
// row; a column per state (normal, hover, pressed, focused, latched check button, disabled).
QImage StyleSheet(int style);

// The eight looks side by side, each on shape 0 and 4 in the normal, pressed and latched states.
QImage Overview();

}  // namespace button_gallery
