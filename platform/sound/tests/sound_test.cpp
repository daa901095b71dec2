#include "platform/sound/sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "testing/scoped_environment.h"

namespace platform {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<uint8_t>(tag[i]));
  }
}

// A 16-bit mono wave file at 8000 Hz with `frames` silent frames; data_size overrides the size
// that the data chunk claims.
std::vector<uint8_t> Wave(uint32_t frames, uint16_t bits = 16, int64_t data_size = -1) {
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, 0);
  PutTag(out, "WAVE");
  PutTag(out, "LIST");
  Put32(out, 3);
  PutTag(out, "abc");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, 8000);
  Put32(out, 8000 * bits / 8);
  Put16(out, bits / 8);
  Put16(out, bits);
  PutTag(out, "data");
  const uint32_t bytes = frames * bits / 8;
  Put32(out, data_size >= 0 ? static_cast<uint32_t>(data_size) : bytes);
  out.resize(out.size() + bytes, bits == 8 ? 0x80 : 0);
  return out;
}

TEST(ParseWaveFile, ReadsTheFormatAndWholeFramesOnly) {
  const std::vector<uint8_t> file = Wave(10);
  const auto sound = ParseWaveFile(file);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->channels, 1);
  EXPECT_EQ(sound->sample_rate, 8000u);
  EXPECT_EQ(sound->bits_per_sample, 16);
  EXPECT_EQ(sound->samples.size(), 20u);
  EXPECT_EQ(sound->samples.data() + 20, file.data() + file.size());

  // A data chunk that claims more than the file holds plays what is there, in whole frames.
  std::vector<uint8_t> cut = Wave(10, 16, 1000);
  cut.pop_back();
  const auto short_sound = ParseWaveFile(cut);
  ASSERT_TRUE(short_sound);
  EXPECT_EQ(short_sound->samples.size(), 18u);
}

TEST(ParseWaveFile, RefusesWhatIsNoPlayableWave) {
  std::vector<uint8_t> not_riff = Wave(4);
  not_riff[0] = 'X';
  std::vector<uint8_t> odd_bits = Wave(4, 12);
  std::vector<uint8_t> no_data = Wave(4);
  no_data.resize(12 + 12 + 24);
  std::vector<uint8_t> lying_chunk = Wave(4);
  lying_chunk[16] = 0xFF;  // the LIST chunk claims far more than the file holds
  // An odd-sized last chunk whose pad byte the file lacks ends the walk at the file's end.
  const std::vector<uint8_t> silent = Wave(0);
  std::vector<uint8_t> odd_last_chunk(silent.begin(), silent.begin() + 12);
  PutTag(odd_last_chunk, "junk");
  Put32(odd_last_chunk, 1);
  odd_last_chunk.push_back(0);
  for (const auto* bytes : {&not_riff, &odd_bits, &no_data, &lying_chunk, &odd_last_chunk}) {
    EXPECT_FALSE(ParseWaveFile(*bytes));
  }
  EXPECT_FALSE(ParseWaveFile({}));
}

// A wave file of `frames` silent frames in the temporary folder.
std::filesystem::path WriteWaveFile(uint32_t frames) {
  const auto path =
      std::filesystem::temp_directory_path() / ("sound_test." + std::to_string(getpid()) + ".wav");
  const std::vector<uint8_t> file = Wave(frames);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

TEST(PlayWaveFile, PlaysOnAnAlsaDeviceAndIsSilentWithoutFileOrDevice) {
  const std::filesystem::path path = WriteWaveFile(800);
  EXPECT_TRUE(PlayWaveFileOn("null", path.string()));
  EXPECT_FALSE(PlayWaveFileOn("no_such_device", path.string()));
  EXPECT_FALSE(PlayWaveFileOn("null", path.string() + ".missing"));
  PlayWaveFile(path.string() + ".missing");
  std::filesystem::remove(path);
}

// Without a sound device the sound is silent as promised, and so is standard error: what ALSA says
// goes to the journal at debug priority, where there is one.
TEST(PlayWaveFile, WhatAlsaSaysOfAMissingDeviceGoesToTheDebugLogOnly) {
  const std::filesystem::path path = WriteWaveFile(8);

  ::testing::internal::CaptureStderr();
  {
    quorvant::testing::ScopedEnvironment no_journal("JOURNAL_STREAM", nullptr);
    EXPECT_FALSE(PlayWaveFileOn("no_such_device", path.string()));
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  ::testing::internal::CaptureStderr();
  struct stat standard_error {};
  fstat(STDERR_FILENO, &standard_error);
  const std::string journal =
      std::to_string(standard_error.st_dev) + ":" + std::to_string(standard_error.st_ino);
  {
    quorvant::testing::ScopedEnvironment to_journal("JOURNAL_STREAM", journal.c_str());
    EXPECT_FALSE(PlayWaveFileOn("no_such_device", path.string()));
  }
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(logged.rfind("<7>sound: ALSA ", 0), 0u) << logged;
  EXPECT_NE(logged.find("Unknown PCM no_such_device"), std::string::npos) << logged;
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform
