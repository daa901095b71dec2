// The registry's predefined root keys, by the handle values that registry callers hold. Each one is
// a top-level key of the settings store, named as the registry names it; the system keeps its own
// settings below HKEY_LOCAL_MACHINE only, the other roots are there for callers that name them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

inline constexpr std::int32_t kHkeyClassesRoot = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kHkeyCurrentUser = static_cast<std::int32_t>(0x80000001u);
inline constexpr std::int32_t kHkeyLocalMachine = static_cast<std::int32_t>(0x80000002u);
inline constexpr std::int32_t kHkeyUsers = static_cast<std::int32_t>(0x80000003u);
inline constexpr std::int32_t kHkeyPerformanceData = static_cast<std::int32_t>(0x80000004u);
inline constexpr std::int32_t kHkeyCurrentConfig = static_cast<std::int32_t>(0x80000005u);
inline constexpr std::int32_t kHkeyDynData = static_cast<std::int32_t>(0x80000006u);

inline constexpr std::string_view kLocalMachineRoot = "HKEY_LOCAL_MACHINE";

// The store's name of a predefined root key; nothing for a handle that is none.
constexpr std::optional<std::string_view> PredefinedKeyName(std::int32_t hkey) {
  constexpr std::array<std::string_view, 7> kNames = {
      "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   kLocalMachineRoot, "HKEY_USERS",
      "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};
  const std::int64_t index = static_cast<std::int64_t>(hkey) - kHkeyClassesRoot;
  if (index < 0 || index >= static_cast<std::int64_t>(kNames.size())) {
    return std::nullopt;
  }
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace platform
