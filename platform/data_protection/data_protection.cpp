#include "platform/data_protection/data_protection.h"

#include <cstdio>
#include <vector>

#include "platform/data_protection/key_file.h"

namespace platform {
namespace {

constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;

void LogFailure(const std::string& reason) {
  std::fprintf(stderr, "data protection: a protected value reads as empty: %s\n", reason.c_str());
}

}  // namespace

DataProtection::DataProtection(std::filesystem::path key_file) : key_file_(std::move(key_file)) {
  if (sodium_init() < 0) {
    std::fprintf(stderr, "data protection: libsodium cannot start\n");
  }
}

DataProtection::~DataProtection() {
  sodium_memzero(key_.data(), key_.size());
}

std::filesystem::path DataProtection::KeyFileBeside(const std::filesystem::path& settings_file) {
  return settings_file.parent_path() / "machine.key";
}

bool DataProtection::LoadKey(bool create) {
  if (key_loaded_) {
    return true;
  }
  std::string error;
  std::optional<MachineKey> key = ReadKeyFile(key_file_, create, error);
  if (!key) {
    std::fprintf(stderr, "data protection: %s (%s)\n", error.c_str(), key_file_.c_str());
    return false;
  }
  key_ = *key;
  sodium_memzero(key->data(), key->size());
  key_loaded_ = true;
  return true;
}

std::optional<std::string> DataProtection::Protect(std::string_view clear) {
  if (!LoadKey(true)) {
    return std::nullopt;
  }
  std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                    clear.size());
  unsigned char* nonce = sealed.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(clear.data()), clear.size(), nonce,
                        key_.data());
  std::string text(sodium_base64_encoded_len(sealed.size(), kBase64Variant), '\0');
  sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), kBase64Variant);
  text.resize(text.size() - 1);  // the encoder's terminating zero
  return std::string(kProtectedValuePrefix) + text;
}

std::string DataProtection::Unprotect(std::string_view stored) {
  if (!stored.starts_with(kProtectedValuePrefix)) {
    return std::string(stored);
  }
  std::string_view text = stored.substr(kProtectedValuePrefix.size());
  std::vector<unsigned char> sealed(text.size());
  size_t sealed_size = 0;
  if (text.empty() ||
      sodium_base642bin(sealed.data(), sealed.size(), text.data(), text.size(), nullptr,
                        &sealed_size, nullptr, kBase64Variant) != 0 ||
      sealed_size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    LogFailure("the value is damaged");
    return {};
  }
  if (!LoadKey(false)) {
    LogFailure("the machine key cannot be read");
    return {};
  }
  const unsigned char* nonce = sealed.data();
  size_t box_size = sealed_size - crypto_secretbox_NONCEBYTES;
  std::string clear(box_size - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                 nonce + crypto_secretbox_NONCEBYTES, box_size, nonce,
                                 key_.data()) != 0) {
    LogFailure("the value is damaged or was protected with another machine's key");
    return {};
  }
  return clear;
}

}  // namespace platform
