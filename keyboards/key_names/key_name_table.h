// The key names that the service understands, in the order in which an entry is compared with
// them, each with its action; the configuration program offers all but the last.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keyboards {

struct KeyAction {
  enum class Kind : uint8_t {
    kTap,             // press and release keys[0]
    kChord,           // keys[0] + keys[1]
    kChord3,          // keys[0] + keys[1] + keys[2]
    kPendingShift,    // no key event: Shift is tapped before the next entry
    kPendingControl,  // the same for Control
    kPendingAlt,      // the same for Alt
  };
  Kind kind = Kind::kTap;
  std::array<uint8_t, 3> keys{};
};

struct KeyName {
  std::string name;
  KeyAction action;
};

inline constexpr std::size_t kKeyNameCount = 204;

// All 204 names with their actions, in table order.
std::span<const KeyName, kKeyNameCount> KeyNameTable();

// The action of the first name equal to the entry (byte for byte, case-sensitive, untrimmed);
// nothing when the entry is no name.
const KeyAction* FindKeyName(std::string_view entry);

}  // namespace keyboards
