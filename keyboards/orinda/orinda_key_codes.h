// The Orinda 450 sends raw key codes; its 49 keys are addressed by position, through this fixed
// table that both programs carry.
#pragma once

#include <array>
#include <cstdint>

namespace keyboards {

inline constexpr std::array<int16_t, 49> OrindaKeyCodes = {
    135, 29,  138, 125, 79,  15,  111,  // positions 1-7
    47,  95,  31,  127, 143, 93,  75,   // 8-14
    11,  107, 43,  91,  27,  123, 139,  // 15-21
    45,  76,  12,  108, 44,  92,  28,   // 22-28
    124, 140, 109, 72,  8,   104, 40,   // 29-35
    88,  24,  120, 136, 13,  73,  9,    // 36-42
    105, 41,  89,  25,  121, 137, 77,   // 43-49
};

// The position 1 to 49 of a key code; 0 for a code that the table does not hold.
int16_t OrindaCodeToButton(int16_t code);

}  // namespace keyboards
