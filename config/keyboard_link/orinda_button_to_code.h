// The Orinda 450 editor's buttons are indexed by key code; its key tables by position. The look-up
// from code to position is the shared table's OrindaCodeToButton; this is the other way.
#pragma once

#include <cstdint>

namespace velmora {

// The key code at position 1 to 49 of the Orinda 450's table; 0 for position 0 and any position
// the table does not have.
int16_t OrindaButtonToCode(int16_t position);

}  // namespace velmora
