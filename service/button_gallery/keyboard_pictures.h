// The on-screen keyboard, which is made of the owner-drawn button, as a picture.
#pragma once

#include <QImage>

namespace button_gallery {

// The keyboard's window as it loads, or after a press of its lock key, which shows the letters'
// capitals.
QImage KeyboardPicture(bool after_lock);

}  // namespace button_gallery
