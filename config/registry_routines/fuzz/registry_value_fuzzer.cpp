// Values as any writer may have left them in the store: the first byte is the type code, the rest
// the data. The class reads and lists each one, and takes the data as a key path and as a value
// name; none of it may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/registry_routines/registry_routines.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/settings/predefined_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string section = keyboards::SectionKeyPath(keyboards::MailSubkey);
  // The store lives in the folder the fuzzer runs in.
  static platform::SettingsStore store("registry_value_fuzzer.db");
  static velmora::RegistryRoutines registry("registry_value_fuzzer.db");
  if (size == 0) {
    return 0;
  }
  store.CreateKey(section);
  registry.SetHkey(platform::kHkeyLocalMachine);
  registry.SetKeyRoot(std::string(keyboards::SettingsKey));
  registry.SetSubkey(std::string(keyboards::MailSubkey));

  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  store.SetValue(section, "V", {static_cast<platform::ValueType>(data[0]), bytes});
  registry.GetRegistryValue("V", std::string(" "));
  registry.EnumRegistryValues(
      platform::kHkeyLocalMachine,
      std::string(keyboards::SettingsKey) + "\\" + std::string(keyboards::MailSubkey));
  registry.SetRegistryValue(bytes, bytes, data[0]);
  registry.GetRegistryValue(bytes);
  registry.DeleteValue(bytes);
  registry.CreateKey(bytes);
  registry.EnumRegistryKeys(platform::kHkeyLocalMachine, bytes);
  registry.DeleteKey(bytes);
  return 0;
}
