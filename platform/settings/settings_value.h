// A typed value of the settings store: the registry's type code and the data as raw bytes. The
// store keeps the bytes exactly as given, so a string value with no data at all differs from one
// that holds only its terminating zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The registry's value types that the system writes and reads. The store keeps any other code a
// foreign writer used as it stands; readers treat such values as unknown.
enum class ValueType : std::uint32_t {
  kString = 1,        // text, then one zero byte
  kExpandString = 2,  // as kString; %NAME% references are expanded when read
  kBinary = 3,        // bytes
  kNumber = 4,        // 32-bit number, 4 bytes, least significant first
  kMultiString = 7,   // texts separated by zero bytes, then two zero bytes
};

struct SettingsValue {
  ValueType type = ValueType::kString;
  std::string data;  // raw bytes

  friend bool operator==(const SettingsValue&, const SettingsValue&) = default;
};

// A string value as both programs write their settings: the text, then one zero byte.
SettingsValue StringValue(std::string_view text);

// The text of a string or expandable string value: its data less the terminating zero. Nothing for
// a value of another type or one with no data at all. Data without a terminating zero (a foreign
// writer's) is taken whole rather than losing its last character.
std::optional<std::string> StringText(const SettingsValue& value);

}  // namespace platform
