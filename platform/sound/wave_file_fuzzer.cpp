// Any bytes as a wave file: the parser must stay inside them and give whole frames only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (const auto sound = platform::ParseWaveFile(bytes)) {
    const std::size_t frame = std::size_t{sound->channels} * (sound->bits_per_sample / 8);
    if (sound->samples.data() < data ||
        sound->samples.data() + sound->samples.size() > data + size ||
        sound->samples.size() % frame != 0) {
      std::abort();
    }
  }
  return 0;
}
