// The settings operations of the service control: string values in the sections below the
// service's key of the settings store (SettingsKey), where the configuration program writes the
// same values directly.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/settings/settings_store.h"

namespace platform {

class ServiceSettings {
 public:
  explicit ServiceSettings(std::filesystem::path store_file);

  // VALUE_NAME in SECTION; DEFAULT_TEXT when the value is missing, holds no text or cannot be
  // read. A section is one key name: a path leading elsewhere reads the default and is not
  // written.
  std::string Get(const std::string& section, const std::string& value_name,
                  const std::string& default_text);

  // As Get, but a store that cannot be read (busy, damaged, cannot be opened, no access) gives
  // nothing, with the store's reason in FAILURE: the value may well exist, and a caller that
  // wrote the default back would lose it.
  std::optional<std::string> Read(const std::string& section, const std::string& value_name,
                                  const std::string& default_text, std::string& failure);

  // Writes VALUE as a string value, creating the section when it is missing; a failure is logged
  // and changes nothing.
  void Save(const std::string& section, const std::string& value_name, const std::string& value);

 private:
  SettingsStore store_;
};

}  // namespace platform
