// KeyboardMemoryMap: what an RMX keyboard keeps at which address of its own memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// Address 0: the handshake setting; 0x00 when the box "HandShake Off/On" is checked, else 0x01.
inline constexpr uint16_t kHandshakeAddress = 0;
inline constexpr uint8_t kHandshakeChecked = 0x00;
inline constexpr uint8_t kHandshakeUnchecked = 0x01;

// Address 1: the keyboard mode.
inline constexpr uint16_t kModeAddress = 1;
inline constexpr uint8_t kModeDirect = 0x01;
inline constexpr uint8_t kModeAscii = 0x00;

// From address 1000 each key owns a slot of 16 bytes for its text: the text, then 0x00 when it is
// shorter. The slots follow one another without a gap.
inline constexpr uint16_t kFirstSlotAddress = 1000;
inline constexpr std::size_t kKeySlotSize = 16;

}  // namespace velmora
