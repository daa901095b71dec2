// The per-machine key file of the data protection: exactly the key's bytes, readable and writable
// by its owner only.
#pragma once

#include <sodium.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

using MachineKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Reads the key from PATH. When there is no such file and CREATE is set, makes a new random key
// there first (mode 0600, missing folders 0700); two processes that make it at the same time end up
// with the same key. A key file of the caller's that others may read is closed to them. Nothing
// when the file cannot be read or made, or is not a key; ERROR then says why.
std::optional<MachineKey> ReadKeyFile(const std::filesystem::path& path, bool create,
                                      std::string& error);

}  // namespace platform
