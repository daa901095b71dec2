/*
 * Reads a model's settings without an editor. ModelRegistry binds a store to the model's section.
 * PortListText applies the same COM fallback the editor's load uses, and LoadPort reads and
 * resolves the port with both.
 */
#include "config/editors/model_settings.h"

#include "keyboards/frames/key_code_number.h"
#include "keyboards/settings_layout/com_port.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/settings/predefined_keys.h"

namespace velmora {

std::unique_ptr<RegistryRoutines> ModelRegistry(const std::filesystem::path& store_file,
                                                KeyboardModel model) {
  auto registry = std::make_unique<RegistryRoutines>(store_file);
  registry->SetHkey(platform::kHkeyLocalMachine);
  registry->SetKeyRoot(std::string(keyboards::SettingsKey));
  registry->SetSubkey(std::string(FactsOf(model).section));
  return registry;
}

std::string PortListText(std::string_view com) {
  // Blanks do not count toward the length: " " or "COM" gives COM1, while "COM7" is kept
  // untrimmed.
  if (keyboards::TrimBlanks(com).size() < 4) {
    return std::string(keyboards::kVelmoraDefaultCom);
  }
  return std::string(com);
}

int16_t LoadPort(const std::filesystem::path& store_file, KeyboardModel model) {
  const std::string read_default(keyboards::kVelmoraReadDefault);
  const std::optional<RegistryVariant> com =
      ModelRegistry(store_file, model)->ReadRegistryValue(keyboards::kComValue, read_default);
  // A failed read goes through the read default " ", so it also resolves to COM1.
  const std::string text = PortListText(com ? VariantText(*com) : read_default);
  return keyboards::PortFromComText(keyboards::TrimBlanks(text));
}

}  // namespace velmora
