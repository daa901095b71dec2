#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/logging/debug_log.h"
#include "platform/sound/sound.h"

namespace platform {

namespace {

// Larger files are no notification sounds; they are not read at all.
constexpr std::uintmax_t kMaxWaveFileSize = 64 * 1024 * 1024;

std::optional<std::vector<uint8_t>> ReadSmallFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxWaveFileSize) {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(size);
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return bytes;
}

snd_pcm_format_t AlsaFormat(const WaveSound& sound) {
  if (sound.format == 3) {
    return SND_PCM_FORMAT_FLOAT_LE;
  }
  switch (sound.bits_per_sample) {
    case 8:
      return SND_PCM_FORMAT_U8;
    case 16:
      return SND_PCM_FORMAT_S16_LE;
    case 24:
      return SND_PCM_FORMAT_S24_3LE;
    default:
      return SND_PCM_FORMAT_S32_LE;
  }
}

// ALSA writes what fails ("Unknown PCM default" without a sound device) on standard error
// itself; a missing sound is silent as promised, so what ALSA says goes to the debug log.
__attribute__((format(printf, 5, 6))) void LogAlsaError(const char* file, int line,
                                                        const char* function, int error,
                                                        const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::string entry = std::string("sound: ALSA ") + file + ":" + std::to_string(line) + " " +
                      function + ": " + text;
  if (error != 0) {
    entry += std::string(": ") + snd_strerror(error);
  }
  LogDebug(entry);
}

void RouteAlsaErrors() {
  static const bool routed = snd_lib_error_set_handler(LogAlsaError) == 0;
  static_cast<void>(routed);
}

bool Play(snd_pcm_t* pcm, const WaveSound& sound) {
  if (snd_pcm_set_params(pcm, AlsaFormat(sound), SND_PCM_ACCESS_RW_INTERLEAVED, sound.channels,
                         sound.sample_rate, 1, 500000) < 0) {
    return false;
  }
  const std::size_t frame = std::size_t{sound.channels} * (sound.bits_per_sample / 8);
  const uint8_t* data = sound.samples.data();
  snd_pcm_uframes_t left = sound.samples.size() / frame;
  while (left > 0) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, left);
    if (written < 0) {
      if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
        return false;
      }
      continue;
    }
    data += static_cast<std::size_t>(written) * frame;
    left -= static_cast<snd_pcm_uframes_t>(written);
  }
  return snd_pcm_drain(pcm) >= 0;
}

}  // namespace

bool PlayWaveFileOn(const std::string& device, const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadSmallFile(path);
  if (!bytes) {
    return false;
  }
  const std::optional<WaveSound> sound = ParseWaveFile(*bytes);
  if (!sound) {
    return false;
  }
  RouteAlsaErrors();
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) {
    return false;
  }
  const bool played = Play(pcm, *sound);
  snd_pcm_close(pcm);
  return played;
}

void PlayWaveFile(const std::string& path) {
  PlayWaveFileOn("default", path);
}

}  // namespace platform
