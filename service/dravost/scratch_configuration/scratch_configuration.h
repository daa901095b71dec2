// A scratch configuration of the keyboard service for its benchmarks.
//
// It writes a keyboard model's port and a key map with a few demonstration entries into a settings
// store and a folder that the caller names.
#pragma once

#include <filesystem>
#include <string>

namespace dravost {

// The entries of the demonstration key map, by key: for the RMX models the key number, for the
// Orinda 450 the key position (its raw key code 29 is position 2).
inline constexpr struct {
  int key;
  const char* entry;
} kDemonstrationKeys[] = {{2, "Orinda"}, {5, "Hello"}, {12, " world"}, {30, "CAPKey A"}};

// Writes the key map of MODEL (the service's number) into FOLDER and the model's "COM" and "FNAME"
// into the store at STORE_FILE; false, with a log line, when that fails.
bool WriteScratchConfiguration(const std::filesystem::path& store_file,
                               const std::filesystem::path& folder, int model,
                               const std::string& com);

}  // namespace dravost
