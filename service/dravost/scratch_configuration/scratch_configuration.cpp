#include "scratch_configuration.h"

#include <array>
#include <cstdio>

#include "key_map_file.h"
#include "service_settings.h"
#include "settings_layout.h"

namespace dravost {

bool WriteScratchConfiguration(const std::filesystem::path& store_file,
                               const std::filesystem::path& folder, int model,
                               const std::string& com) {
  if (model < 1 || model > static_cast<int>(platform::ModelSubkey.size())) {
    std::fprintf(stderr, "scratch configuration: no model %d\n", model);
    return false;
  }
  const std::string section(platform::ModelSubkey[static_cast<std::size_t>(model - 1)]);
  std::array<std::string, kKeyMapFileKeys> entries;
  for (const auto& key : kDemonstrationKeys) {
    entries[static_cast<std::size_t>(key.key - 1)] = key.entry;
  }
  const std::filesystem::path map = folder / (section + ".kcf");
  if (!WriteKeyMapFile(map, entries)) {
    std::fprintf(stderr, "scratch configuration: cannot write %s\n", map.c_str());
    return false;
  }
  platform::ServiceSettings settings(store_file);
  settings.Save(section, std::string(platform::kComValue), com);
  settings.Save(section, std::string(platform::kFnameValue), map.string());
  return settings.Get(section, std::string(platform::kFnameValue), "") == map.string();
}

}  // namespace dravost
