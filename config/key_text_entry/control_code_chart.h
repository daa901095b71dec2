// The chart beside the entry's list of control characters, one row for each code 0 to 31.
//
// A row holds the code's decimal number, its hexadecimal number followed by a small h, the symbol
// the PC's character set shows for it, and its ASCII abbreviation (NUL to US).
#pragma once

#include <QFont>
#include <QImage>

namespace velmora {

// The chart with rows ROW_HEIGHT pixels high, so that each row stands beside its list item.
QImage ControlCodeChart(int row_height, const QFont& font);

}  // namespace velmora
