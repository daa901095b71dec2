// The settings store, the registry of this system: one SQLite database of keys and typed values,
// shared by the keyboard service and the configuration program.
//
// Keys are paths of names joined by "\" (see settings_key_path.h); the first name is the root, e.g.
// "HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\QVTDRAVOST\QUORVANT_KEYB128". Names are
// compared without regard to case and kept with the case they were created with. A value lives in
// a key that exists; it has a name (the empty name is the key's default value), a type and raw
// bytes.
//
// Every operation is one transaction: a write is done whole or not at all, and two processes that
// write at once lose nothing. A write waits briefly for another program's write; a read never
// waits for a writer (the store keeps a write-ahead log, so readers need no write lock). The
// database file is opened on first use and again on later calls while it cannot be opened, so a
// missing folder, a file that is no store or a damaged one give a failure status, never a crash,
// and such a file is left as it is.
//
// A read tells a value that does not exist (kNotFound) from a store that could not be read
// (IsStoreFailure), so that a caller never takes the one for the other and writes a default over a
// value it could not see.
//
// A store that the caller may read but not write (its file or its folder is not the caller's to
// write) is opened read-only, once logged, and answers every write with kAccessDenied. In a folder
// the caller cannot write, where the log's companion files cannot be made, it is read as an
// unchanging file, opened afresh for each call so that it shows what its owner wrote meanwhile.
//
// One object may be used from several threads; each call holds the object for its duration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings_value.h"

namespace platform {

// The results of the store's operations. The numbers are the registry's own error codes, so that
// a caller that hands a code on gives the one the registry would.
enum class SettingsStatus : std::int32_t {
  kOk = 0,
  kNotFound = 2,      // no such key or value
  kAccessDenied = 5,  // the store is read-only for this process, or the key has subkeys
  kBadName = 161,     // a key path or value name the store cannot hold
  kBusy = 170,        // another process held the store longer than the wait
  kBadStore = 1009,   // the file is no settings store, or it is damaged
  kCantOpen = 1011,   // the file or its folder cannot be created or opened
  kIoFailed = 1016,   // reading or writing the file failed
};

// True when the status says that the store could not be read or written (busy, damaged, cannot be
// opened, no access, reading failed) rather than answering for the key or value asked for.
bool IsStoreFailure(SettingsStatus status);

struct NamedValue {
  std::string name;
  SettingsValue value;

  friend bool operator==(const NamedValue&, const NamedValue&) = default;
};

class SettingsStore {
 public:
  // The store's file: the environment variable QUORVANT_SETTINGS when set, else
  // /var/lib/quorvant/settings.db for root and ~/.config/quorvant/settings.db for anyone else.
  static std::filesystem::path DefaultFile();

  // Binds the store to a file; the file and its missing folders are created on first use, for
  // their owner alone (the store holds the mail login). An existing store of the caller's that
  // others may read is made the owner's alone when it is opened.
  explicit SettingsStore(std::filesystem::path file = DefaultFile());
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  const std::filesystem::path& File() const { return file_; }

  SettingsStatus KeyExists(std::string_view key);
  // Creates the key and every missing key on its path; an existing key is left as it is (kOk).
  SettingsStatus CreateKey(std::string_view key);
  // Deletes a key with its values; a key that still has subkeys is kept (kAccessDenied).
  SettingsStatus DeleteKey(std::string_view key);

  SettingsStatus GetValue(std::string_view key, std::string_view name, SettingsValue& value);
  // Creates or replaces a value; the key must exist (kNotFound otherwise).
  SettingsStatus SetValue(std::string_view key, std::string_view name, const SettingsValue& value);
  SettingsStatus DeleteValue(std::string_view key, std::string_view name);

  // The names of the key's subkeys, in the order of their folded names.
  SettingsStatus EnumKeys(std::string_view key, std::vector<std::string>& names);
  // The key's values, in the order they were first written.
  SettingsStatus EnumValues(std::string_view key, std::vector<NamedValue>& values);

  // The store's own words for the last failure of an operation on this object (SQLite's message,
  // the system's error), for a log line; empty before any failure. With several threads, another
  // thread's failure may have taken the place of the caller's.
  std::string LastFailure();

 private:
  class Connection;

  SettingsStatus Open();
  // Opens the file as the caller's rights allow: read-write, or read-only when the file or its
  // folder cannot be written.
  SettingsStatus Connect(std::unique_ptr<Connection>& connection);
  // Runs `body` with the open connection as one transaction, holding the object meanwhile.
  template <typename Body>
  SettingsStatus Run(bool write, Body body);
  // The rows that `query` gives for an existing key, each made an item by `read_row`.
  template <typename Item, typename ReadRow>
  SettingsStatus List(std::string_view key, std::size_t query, std::vector<Item>& items,
                      ReadRow read_row);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::unique_ptr<Connection> connection_;
  std::string failure_;
  bool read_only_logged_ = false;
};

}  // namespace platform
