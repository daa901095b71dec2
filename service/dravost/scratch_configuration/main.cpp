// dravost-scratch-configuration FOLDER MODEL=COMn...: writes a scratch configuration of the
// keyboard service (see scratch_configuration.h) into the settings store that QUORVANT_SETTINGS
// names and key maps into FOLDER; models are numbered 1 (RMX-128) to 4 (Orinda 450).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/settings/settings_store.h"
#include "service/dravost/scratch_configuration/scratch_configuration.h"

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: dravost-scratch-configuration FOLDER MODEL=COMn...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string pair = argv[i];
    const auto equals = pair.find('=');
    const int model = equals == 1 ? pair[0] - '0' : 0;
    if (!dravost::WriteScratchConfiguration(
            platform::SettingsStore::DefaultFile(), argv[1], model,
            equals == std::string::npos ? "" : pair.substr(equals + 1))) {
      return 1;
    }
  }
  return 0;
}
