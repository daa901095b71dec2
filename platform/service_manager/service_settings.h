// The settings operations of the service control: string values in sections below a key.
//
// The caller names the service's key in the settings store; each section is one key name below it.
// The configuration program writes the same values there directly.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/settings/settings_store.h"

namespace platform {

class ServiceSettings {
 public:
  // SERVICE_KEY is the key path of the service in the store in STORE_FILE, its root key first.
  ServiceSettings(std::filesystem::path store_file, std::string service_key);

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
  // The section's key path; nothing when the section is not a single key name.
  std::optional<std::string> SectionKey(const std::string& section) const;

  SettingsStore store_;
  std::string service_key_;
};

}  // namespace platform
