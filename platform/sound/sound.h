// The sound stand-in: wave files played through ALSA.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Plays the wave file at path on the default sound device and returns when it has ended. Without
// a sound device, or with a file that is missing or no playable wave file, nothing sounds and
// nothing is reported.
void PlayWaveFile(const std::string& path);

// As PlayWaveFile, on the ALSA device named; true when the whole sound was played.
bool PlayWaveFileOn(const std::string& device, const std::string& path);

// The sound of a PCM wave file: 8, 16, 24 or 32-bit integer or 32-bit float samples.
struct WaveSound {
  uint16_t format = 0;  // 1 integer PCM, 3 float
  uint16_t channels = 0;
  uint32_t sample_rate = 0;
  uint16_t bits_per_sample = 0;
  std::span<const uint8_t> samples;  // whole frames only, pointing into the file's bytes
};

// The sound in a wave file's bytes; nothing when they are no wave file that can be played.
std::optional<WaveSound> ParseWaveFile(std::span<const uint8_t> bytes);

}  // namespace platform
