#include <cstring>

#include "platform/sound/sound.h"

namespace platform {

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool Playable(const WaveSound& sound) {
  const bool integer =
      sound.format == 1 && (sound.bits_per_sample == 8 || sound.bits_per_sample == 16 ||
                            sound.bits_per_sample == 24 || sound.bits_per_sample == 32);
  const bool floating = sound.format == 3 && sound.bits_per_sample == 32;
  return (integer || floating) && sound.channels >= 1 && sound.channels <= 8 &&
         sound.sample_rate >= 1000 && sound.sample_rate <= 384000;
}

}  // namespace

// Our own reader rather than libsndfile: the only sound played is a PCM wave file, which these few
// lines read, while libsndfile would load seven codec libraries (FLAC, Ogg, Vorbis, Opus, MP3) into
// the service and parse many formats nobody plays. RIFF chunks are walked with every size checked
// against what is left, so a lying size ends the walk instead of reading past the file.
std::optional<WaveSound> ParseWaveFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WaveSound sound;
  bool have_format = false;
  std::size_t at = 12;
  while (at <= bytes.size() && bytes.size() - at >= 8) {
    const uint8_t* chunk = bytes.data() + at;
    const std::size_t size = Le32(chunk + 4);
    const std::size_t body = at + 8;
    const std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) {
        return std::nullopt;
      }
      sound.format = Le16(chunk + 8);
      sound.channels = Le16(chunk + 10);
      sound.sample_rate = Le32(chunk + 12);
      sound.bits_per_sample = Le16(chunk + 22);
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format || !Playable(sound)) {
        return std::nullopt;
      }
      const std::size_t frame = std::size_t{sound.channels} * (sound.bits_per_sample / 8);
      // A data chunk cut short by the file's end still plays what is there.
      const std::size_t length = std::min(size, available) / frame * frame;
      sound.samples = bytes.subspan(body, length);
      return sound;
    }
    if (size > available) {
      return std::nullopt;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace platform
