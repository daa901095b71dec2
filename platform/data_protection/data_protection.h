// Protection of stored secrets (the mail password): the stand-in for the platform's per-machine
// data protection. A protected value is a text that the settings store holds like any other: a
// marker prefix, then the nonce and the sealed secret in base64. The key is random, made once per
// machine and kept in a file beside the settings store that only its owner can read.
#pragma once

#include <sodium.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Every protected value begins with this text; a value without it was stored unprotected.
inline constexpr std::string_view kProtectedValuePrefix = "QVTPROT1:";

class DataProtection {
 public:
  // The key lives in KEY_FILE, which Protect creates (mode 0600, with its folder) when it is
  // missing and which both calls read when it is there; reading closes it to others.
  explicit DataProtection(std::filesystem::path key_file);
  ~DataProtection();

  DataProtection(const DataProtection&) = delete;
  DataProtection& operator=(const DataProtection&) = delete;

  // The protected text of CLEAR; nothing when the key cannot be read or made, in which case the
  // caller must not store CLEAR in its place.
  std::optional<std::string> Protect(std::string_view clear);

  // The clear text of STORED. A value without the prefix is returned as it stands; a protected
  // value that is damaged, sealed with another key, or whose key cannot be read gives the empty
  // text and a log line that names the reason, never the value.
  std::string Unprotect(std::string_view stored);

  // The key file that belongs to the settings store at SETTINGS_FILE: "machine.key" in its folder.
  static std::filesystem::path KeyFileBeside(const std::filesystem::path& settings_file);

 private:
  bool LoadKey(bool create);

  std::filesystem::path key_file_;
  std::array<unsigned char, crypto_secretbox_KEYBYTES> key_{};
  bool key_loaded_ = false;
};

}  // namespace platform
