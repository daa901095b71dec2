#include "service/dravost/scratch_configuration/scratch_configuration.h"

#include <array>
#include <cstdio>

#include "keyboards/key_map_file/key_map_file.h"
#include "keyboards/models/keyboard_models.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/service_manager/service_settings.h"

namespace dravost {

bool WriteScratchConfiguration(const std::filesystem::path& store_file,
                               const std::filesystem::path& folder, int model,
                               const std::string& com) {
  const keyboards::ModelFacts* facts = keyboards::ServiceModel(model);
  if (facts == nullptr) {
    std::fprintf(stderr, "scratch configuration: no model %d\n", model);
    return false;
  }
  const std::string section(facts->section);
  std::array<std::string, keyboards::kKeyMapFileKeys> entries;
  for (const auto& key : kDemonstrationKeys) {
    entries[static_cast<std::size_t>(key.key - 1)] = key.entry;
  }
  const std::filesystem::path map = folder / (section + ".kcf");
  if (!keyboards::WriteKeyMapFile(map, entries)) {
    std::fprintf(stderr, "scratch configuration: cannot write %s\n", map.c_str());
    return false;
  }
  platform::ServiceSettings settings(store_file, keyboards::ServiceKeyPath());
  settings.Save(section, std::string(keyboards::kComValue), com);
  settings.Save(section, std::string(keyboards::kFnameValue), map.string());
  return settings.Get(section, std::string(keyboards::kFnameValue), "") == map.string();
}

}  // namespace dravost
