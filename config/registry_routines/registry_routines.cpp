#include "config/registry_routines/registry_routines.h"

#include <algorithm>
#include <cstdio>

#include "platform/settings/expand_environment_strings.h"
#include "platform/settings/predefined_keys.h"

namespace velmora {

namespace {

using platform::SettingsStatus;
using platform::SettingsValue;
using platform::ValueType;

// The registry's answer for a root handle that is none.
constexpr std::int32_t kInvalidHandle = 6;
constexpr std::string_view kRemoteError = "Error!";

std::int32_t CodeOf(SettingsStatus status) {
  return static_cast<std::int32_t>(status);
}

// The data of a multi-string less its two terminating zeros; a foreign writer's value with fewer
// loses only the zeros it has.
std::string MultiStringText(std::string data) {
  for (int i = 0; i < 2 && !data.empty() && data.back() == '\0'; ++i) {
    data.pop_back();
  }
  return data;
}

std::optional<std::int32_t> NumberOf(const std::string& data) {
  if (data.size() != 4) {
    return std::nullopt;
  }
  std::uint32_t number = 0;
  for (int i = 3; i >= 0; --i) {
    number = number << 8 | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
  }
  return static_cast<std::int32_t>(number);
}

std::string HexText(const std::string& data) {
  std::string text;
  for (const char byte : data) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
    if (!text.empty()) {
      text.push_back(' ');
    }
    text += digits;
  }
  return text;
}

// A value as GetRegistryValue gives it; nothing where the default stands.
std::optional<RegistryVariant> ReadValue(const SettingsValue& value) {
  switch (value.type) {
    case ValueType::kString:
      if (auto text = platform::StringText(value)) {
        return *text;
      }
      return std::nullopt;
    case ValueType::kExpandString:
      if (auto text = platform::StringText(value)) {
        return platform::ExpandEnvironmentStrings(*text);
      }
      return std::nullopt;
    case ValueType::kBinary:
      return std::vector<std::uint8_t>(value.data.begin(), value.data.end());
    case ValueType::kNumber:
      if (auto number = NumberOf(value.data)) {
        return *number;
      }
      return std::nullopt;
    case ValueType::kMultiString: {
      std::string text = MultiStringText(value.data);
      if (text.empty() || text.front() == '\0') {
        return std::nullopt;
      }
      return text;
    }
    default:
      return std::nullopt;
  }
}

// A value's data as EnumRegistryValues lists it.
RegistryVariant ListedData(const SettingsValue& value) {
  switch (value.type) {
    case ValueType::kString:
      return platform::StringText(value).value_or("");
    case ValueType::kExpandString: {
      std::string text =
          platform::ExpandEnvironmentStrings(platform::StringText(value).value_or(""));
      return RegistryRoutines::TrimNull(text);
    }
    case ValueType::kBinary:
      return HexText(value.data);
    case ValueType::kNumber:
      if (auto number = NumberOf(value.data)) {
        return *number;
      }
      return {};
    case ValueType::kMultiString: {
      std::string text = MultiStringText(value.data);
      std::replace(text.begin(), text.end(), '\0', ',');
      return text;
    }
    default:
      return {};
  }
}

// `value` as data of type `dtype`; nothing for another type or a value that cannot be one.
std::optional<SettingsValue> WrittenValue(const RegistryVariant& value, std::int32_t dtype) {
  switch (dtype) {
    case kRegSz:
    case kRegExpandSz: {
      SettingsValue written = platform::StringValue(VariantText(value));
      written.type = static_cast<ValueType>(dtype);
      return written;
    }
    case kRegBinary:
      if (auto bytes = VariantBytes(value)) {
        return SettingsValue{ValueType::kBinary, std::string(bytes->begin(), bytes->end())};
      }
      return std::nullopt;
    case kRegDword:
      if (auto number = VariantNumber(value)) {
        const auto bits = static_cast<std::uint32_t>(*number);
        std::string data;
        for (int shift = 0; shift < 32; shift += 8) {
          data.push_back(static_cast<char>(bits >> shift & 0xFF));
        }
        return SettingsValue{ValueType::kNumber, data};
      }
      return std::nullopt;
    case kRegMultiSz:
      return SettingsValue{ValueType::kMultiString, VariantText(value) + std::string(2, '\0')};
    default:
      return std::nullopt;
  }
}

}  // namespace

RegistryRoutines::RegistryRoutines() = default;

RegistryRoutines::RegistryRoutines(std::filesystem::path store_file)
    : store_(std::move(store_file)) {}

std::optional<std::string> RegistryRoutines::StorePath(std::int32_t hkey, std::string_view path) {
  const auto root = platform::PredefinedKeyName(hkey);
  if (!root) {
    return std::nullopt;
  }
  std::string joined(*root);
  if (!path.empty()) {
    joined.append("\\").append(path);
  }
  return joined;
}

std::optional<std::string> RegistryRoutines::BoundKey() const {
  return StorePath(hkey_, key_root_ + "\\" + subkey_);
}

bool RegistryRoutines::KeyExists() {
  const auto key = BoundKey();
  return key && store_.KeyExists(*key) == SettingsStatus::kOk;
}

std::string RegistryRoutines::CreateKey(const std::optional<std::string>& key_name) {
  const auto key = StorePath(hkey_, key_root_ + "\\" + key_name.value_or(subkey_));
  return key && store_.CreateKey(*key) == SettingsStatus::kOk ? "0" : "";
}

std::int32_t RegistryRoutines::DeleteKey(std::string_view key_name) {
  const auto key = StorePath(hkey_, key_root_ + "\\" + std::string(key_name));
  return key ? CodeOf(store_.DeleteKey(*key)) : kInvalidHandle;
}

std::int32_t RegistryRoutines::DeleteValue(std::string_view value_name) {
  const auto key = BoundKey();
  return key ? CodeOf(store_.DeleteValue(*key, value_name)) : kInvalidHandle;
}

KeyCollection RegistryRoutines::EnumRegistryKeys(std::int32_t hkey, std::string_view key_name) {
  KeyCollection collection;
  std::vector<std::string> names;
  const auto key = StorePath(hkey, key_name);
  if (key && store_.EnumKeys(*key, names) == SettingsStatus::kOk) {
    for (std::string& name : names) {
      collection.push_back({name, std::move(name)});
    }
  }
  return collection;
}

ValueCollection RegistryRoutines::EnumRegistryValues(std::int32_t hkey, std::string_view key_name) {
  ValueCollection collection;
  std::vector<platform::NamedValue> values;
  const auto key = StorePath(hkey, key_name);
  if (key && store_.EnumValues(*key, values) == SettingsStatus::kOk) {
    for (const platform::NamedValue& value : values) {
      collection.push_back({value.name, NamedData{value.name, ListedData(value.value)}});
    }
  }
  return collection;
}

RegistryVariant RegistryRoutines::GetRegistryValue(std::string_view value_name,
                                                   const RegistryVariant& default_value) {
  return ReadRegistryValue(value_name, default_value).value_or(default_value);
}

std::optional<RegistryVariant> RegistryRoutines::ReadRegistryValue(
    std::string_view value_name, const RegistryVariant& default_value) {
  const auto key = BoundKey();
  if (!key) {
    return default_value;
  }
  SettingsValue value;
  const SettingsStatus status = store_.GetValue(*key, value_name, value);
  if (platform::IsStoreFailure(status)) {
    return std::nullopt;
  }
  if (status != SettingsStatus::kOk) {
    return default_value;
  }
  return ReadValue(value).value_or(default_value);
}

bool RegistryRoutines::SetRegistryValue(std::string_view value_name, const RegistryVariant& value,
                                        std::int32_t dtype) {
  const auto key = BoundKey();
  const auto written = WrittenValue(value, dtype);
  return key && written && store_.SetValue(*key, value_name, *written) == SettingsStatus::kOk;
}

RegistryVariant RegistryRoutines::ReadRemoteRegistryValue(std::string_view, std::int32_t,
                                                          std::string_view,
                                                          const std::optional<std::string>&) {
  return std::string(kRemoteError);
}

bool RegistryRoutines::WriteRemoteRegistryValue(std::string_view, std::int32_t, std::string_view,
                                                const RegistryVariant&, std::int32_t,
                                                const std::optional<std::string>&) {
  return false;
}

std::string RegistryRoutines::TrimNull(std::string& item) {
  if (const std::size_t zero = item.find('\0'); zero != std::string::npos) {
    item.erase(zero);
  }
  return item;
}

}  // namespace velmora
