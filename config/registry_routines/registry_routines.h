// RegistryRoutines, Velmora's registry access class: a thin class over the settings store, bound
// to a root key (`hkey`), a key path below it (`KeyRoot`) and a subkey (`Subkey`). The key whose
// path is `KeyRoot`, "\" and `Subkey` joined is the bound key, which the value operations address.
// The class keeps no key open between calls, and no failure reaches the caller as more than the
// result each operation names; texts are Windows-1252 bytes.
//
// Root keys are the registry's predefined handles (platform/settings/predefined_keys.h); Velmora
// binds HKEY_LOCAL_MACHINE. Any other handle, 0 included, opens nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/registry_routines/registry_variant.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_value.h"

namespace velmora {

// An item of a collection and the text key it is filed under.
template <typename Item>
struct CollectionEntry {
  std::string key;
  Item item;

  friend bool operator==(const CollectionEntry&, const CollectionEntry&) = default;
};

// The two-element array of a value that EnumRegistryValues gives: its name and its data.
struct NamedData {
  std::string name;
  RegistryVariant data;

  friend bool operator==(const NamedData&, const NamedData&) = default;
};

using KeyCollection = std::vector<CollectionEntry<std::string>>;
using ValueCollection = std::vector<CollectionEntry<NamedData>>;

// The registry's value type codes that DType names: the store's own type codes.
inline constexpr std::int32_t kRegSz = static_cast<std::int32_t>(platform::ValueType::kString);
inline constexpr std::int32_t kRegExpandSz =
    static_cast<std::int32_t>(platform::ValueType::kExpandString);
inline constexpr std::int32_t kRegBinary = static_cast<std::int32_t>(platform::ValueType::kBinary);
inline constexpr std::int32_t kRegDword = static_cast<std::int32_t>(platform::ValueType::kNumber);
inline constexpr std::int32_t kRegMultiSz =
    static_cast<std::int32_t>(platform::ValueType::kMultiString);

class RegistryRoutines {
 public:
  // Over the store of platform::SettingsStore::DefaultFile(), or the given store file.
  RegistryRoutines();
  explicit RegistryRoutines(std::filesystem::path store_file);

  std::int32_t hkey() const { return hkey_; }
  void SetHkey(std::int32_t data) { hkey_ = data; }
  const std::string& KeyRoot() const { return key_root_; }
  void SetKeyRoot(std::string data) { key_root_ = std::move(data); }
  const std::string& Subkey() const { return subkey_; }
  void SetSubkey(std::string data) { subkey_ = std::move(data); }

  // True when the bound key exists.
  bool KeyExists();
  // Creates `KeyRoot`\`key_name` (`Subkey` when omitted) with every missing key on its path: "0"
  // on success, also for a key that exists; "" on failure.
  std::string CreateKey(const std::optional<std::string>& key_name = std::nullopt);
  // Deletes `KeyRoot`\`key_name` with its values: 0, or the store's error code (a key that still
  // has subkeys is kept and gives 5).
  std::int32_t DeleteKey(std::string_view key_name);
  // Deletes a value of the bound key: 0, or the error code (2 when key or value is missing).
  std::int32_t DeleteValue(std::string_view value_name);

  // The subkeys of `key_name` below `hkey` (of `hkey` itself when `key_name` is empty), each name
  // filed under itself; an empty collection when the key cannot be opened.
  KeyCollection EnumRegistryKeys(std::int32_t hkey, std::string_view key_name);
  // The values of that key, each as (name, data) filed under its name. The data by type: 4 the
  // number; 1 the text; 2 the text expanded and cut at its first zero; 3 the bytes in hexadecimal,
  // two digits each, separated by blanks; 7 the texts joined by ","; any other type nothing.
  ValueCollection EnumRegistryValues(std::int32_t hkey, std::string_view key_name);

  // A value of the bound key: 1 its text, 2 the text expanded, 3 its bytes, 4 its number, 7 its
  // texts separated by zero characters. `default_value` when the key or value is missing, a string
  // value has no data, a multi-string's first text is empty, or the type or size is unexpected.
  RegistryVariant GetRegistryValue(std::string_view value_name,
                                   const RegistryVariant& default_value = {});
  // As GetRegistryValue, but nothing when the store could not be read (busy, damaged, cannot be
  // opened, no access): the value may well exist, and a caller that wrote the default back would
  // lose it.
  std::optional<RegistryVariant> ReadRegistryValue(std::string_view value_name,
                                                   const RegistryVariant& default_value = {});
  // Writes a value of the bound key as type `dtype` (1, 2, 3, 4 or 7): texts with their
  // terminating zero (a multi-string with two), bytes as they are, a number as 4 bytes. False, and
  // nothing written, when the key is missing or read-only, for another type, or when `value` cannot
  // be taken as that type.
  bool SetRegistryValue(std::string_view value_name, const RegistryVariant& value,
                        std::int32_t dtype);

  // Another computer's registry: no other computer can reach this machine's store, nor it theirs,
  // so these give what a failed connection gives: the text "Error!" and false.
  RegistryVariant ReadRemoteRegistryValue(
      std::string_view remote_computer, std::int32_t hkey, std::string_view value_name,
      const std::optional<std::string>& key_path = std::nullopt);
  bool WriteRemoteRegistryValue(std::string_view remote_computer, std::int32_t hkey,
                                std::string_view value_name, const RegistryVariant& value,
                                std::int32_t dtype,
                                const std::optional<std::string>& key_path = std::nullopt);

  // Cuts `item` before its first zero character, if any, and gives the cut text.
  static std::string TrimNull(std::string& item);

 private:
  // The store path of `path` below the root `hkey`; nothing for a handle that is no root.
  static std::optional<std::string> StorePath(std::int32_t hkey, std::string_view path);
  std::optional<std::string> BoundKey() const;

  platform::SettingsStore store_;
  std::int32_t hkey_ = 0;
  std::string key_root_;
  std::string subkey_;
};

}  // namespace velmora
