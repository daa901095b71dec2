// Key paths of the settings store: names joined by "\", compared without regard to case (the
// Windows-1252 letters folded as the registry folds them) and kept with their case.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr char kKeySeparator = '\\';
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;

struct SettingsKeyPath {
  std::vector<std::string> names;  // each name as given
  std::string folded;              // the folded names joined by "\": how the store files the key
  std::vector<std::size_t> ends;   // where each name ends in `folded`

  // The folded path of the first `count` names ("" for none, the parent of a top-level key).
  std::string FoldedPrefix(std::size_t count) const;
};

// Parses a key path. Nothing when it names no key, starts with "\" or holds two "\" in a row, or
// when a name is longer than 255 bytes or holds a zero character; one "\" at the end is allowed.
std::optional<SettingsKeyPath> ParseKeyPath(std::string_view path);

// A value name may be empty (the key's default value) and may hold "\", but no zero character.
bool IsValidValueName(std::string_view name);

// The name with its Windows-1252 small letters made capitals.
std::string FoldCase(std::string_view name);

}  // namespace platform
