// The drawing layer's test card: each primitive in a labelled cell.
#pragma once

#include <QImage>

namespace button_gallery {

// The card, each pixel shown as a square of `zoom` by `zoom`; a null image when it cannot be made.
QImage LayerTestCard(int zoom);

}  // namespace button_gallery
