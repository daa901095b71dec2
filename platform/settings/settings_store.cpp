#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/settings/settings_key_path.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Marks a database as a settings store ("QVST"), so that a foreign database is never taken for
// one, nor written to.
constexpr int kApplicationId = 0x51565354;
constexpr int kSchemaVersion = 1;
// Long enough for the other program's transaction (they take microseconds), short enough that a
// store held by a hung process does not freeze a window.
constexpr int kBusyTimeoutMs = 2000;
// The store holds the mail login: its owner alone may read it.
constexpr auto kFolderMode = fs::perms::owner_all;
constexpr mode_t kFileMode = 0600;

// Keys are filed under their folded path; the parent's folded path lets a key's subkeys be listed.
constexpr const char* kSchema = R"sql(
CREATE TABLE settings_keys(
  path BLOB PRIMARY KEY,
  parent BLOB NOT NULL,
  name BLOB NOT NULL
) WITHOUT ROWID;
CREATE INDEX settings_keys_parent ON settings_keys(parent);
CREATE TABLE settings_values(
  id INTEGER PRIMARY KEY,
  key BLOB NOT NULL,
  folded BLOB NOT NULL,
  name BLOB NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, folded)
);
)sql";

enum Query : std::size_t {
  kBeginRead,
  kBeginWrite,
  kCommit,
  kRollback,
  kSelectKey,
  kInsertKey,
  kSelectSubkey,
  kDeleteKey,
  kDeleteKeyValues,
  kSelectValue,
  kUpsertValue,
  kDeleteValue,
  kListSubkeys,
  kListValues,
  kQueryCount,
};

constexpr std::array<const char*, kQueryCount> kQueries = {
    "BEGIN",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT 1 FROM settings_keys WHERE path = ?1",
    "INSERT OR IGNORE INTO settings_keys(path, parent, name) VALUES(?1, ?2, ?3)",
    "SELECT 1 FROM settings_keys WHERE parent = ?1 LIMIT 1",
    "DELETE FROM settings_keys WHERE path = ?1",
    "DELETE FROM settings_values WHERE key = ?1",
    "SELECT type, data FROM settings_values WHERE key = ?1 AND folded = ?2",
    "INSERT INTO settings_values(key, folded, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data",
    "DELETE FROM settings_values WHERE key = ?1 AND folded = ?2",
    "SELECT name FROM settings_keys WHERE parent = ?1 ORDER BY path",
    "SELECT name, type, data FROM settings_values WHERE key = ?1 ORDER BY id",
};

SettingsStatus StatusOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return SettingsStatus::kOk;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return SettingsStatus::kAccessDenied;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SettingsStatus::kBusy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR:
      return SettingsStatus::kBadStore;
    case SQLITE_CANTOPEN:
      return SettingsStatus::kCantOpen;
    default:
      return SettingsStatus::kIoFailed;
  }
}

// One use of a prepared statement: binds its parameters in order and resets it when done, so the
// statement holds no read lock after the call.
class Use {
 public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  // A view of nothing (no data pointer) would bind NULL, which no column takes; it is the empty
  // name or value.
  Use& Bind(std::string_view bytes) {
    const char* data = bytes.data() == nullptr ? "" : bytes.data();
    Bound(sqlite3_bind_blob64(statement_, ++bound_, data, bytes.size(), SQLITE_TRANSIENT));
    return *this;
  }
  Use& Bind(ValueType type) {
    Bound(sqlite3_bind_int64(statement_, ++bound_, static_cast<sqlite3_int64>(type)));
    return *this;
  }
  // A parameter that could not be bound (a value too large for the store) stops the statement.
  int Step() { return bind_rc_ == SQLITE_OK ? sqlite3_step(statement_) : bind_rc_; }
  // Runs a statement that gives at most one row: kOk with a row, kNotFound without.
  SettingsStatus Find() {
    const int rc = Step();
    if (rc == SQLITE_ROW) {
      return SettingsStatus::kOk;
    }
    return rc == SQLITE_DONE ? SettingsStatus::kNotFound : StatusOf(rc);
  }
  SettingsStatus Run() { return StatusOf(Step()); }

  std::string Bytes(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(size));
  }
  ValueType Type(int column) const {
    return static_cast<ValueType>(
        static_cast<std::uint32_t>(sqlite3_column_int64(statement_, column)));
  }
  int Changes() const { return sqlite3_changes(sqlite3_db_handle(statement_)); }

 private:
  void Bound(int rc) {
    if (bind_rc_ == SQLITE_OK) {
      bind_rc_ = rc;
    }
  }

  sqlite3_stmt* statement_;
  int bound_ = 0;
  int bind_rc_ = SQLITE_OK;
};

bool CreateFolders(const fs::path& folder) {
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    std::error_code error;
    if (fs::create_directory(partial, error)) {
      fs::permissions(partial, kFolderMode, error);
    }
    if (error) {
      return false;
    }
  }
  return true;
}

// Creates the store file here rather than through SQLite, so that its mode does not depend on the
// caller's umask. An existing store of the caller's that others may read becomes the owner's
// alone; SQLite gives the files it makes beside it the same mode. Another user's store, and one
// its owner has closed to everyone, are left as they are.
void PrepareStoreFile(const fs::path& file) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd >= 0) {
    ::fchmod(fd, kFileMode);
    ::close(fd);
    return;
  }
  fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
      (info.st_mode & 077) != 0) {
    ::fchmod(fd, info.st_mode & 07700);
  }
  ::close(fd);
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return home;
  }
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr) {
    return entry->pw_dir;
  }
  return fs::current_path();
}

}  // namespace

class SettingsStore::Connection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection() {
    for (sqlite3_stmt* statement : statements_) {
      sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Makes a new file a store, checks that an existing one is one, and prepares the queries.
  SettingsStatus Prepare() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    read_only_ = sqlite3_db_readonly(db_, "main") == 1;
    if (const SettingsStatus status = CheckSchema(); status != SettingsStatus::kOk) {
      return status;
    }
    if (!read_only_) {
      // Readers then never wait for a writer, and a commit needs no sync of the disk.
      sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < kQueryCount; ++i) {
      const int rc = sqlite3_prepare_v3(db_, kQueries[i], -1, SQLITE_PREPARE_PERSISTENT,
                                        &statements_[i], nullptr);
      if (rc != SQLITE_OK) {
        return StatusOf(rc);
      }
    }
    return SettingsStatus::kOk;
  }

  // Runs `body` as one transaction, committed when it gives kOk and rolled back otherwise.
  template <typename Body>
  SettingsStatus Transaction(bool write, Body body) {
    if (write && read_only_) {
      return SettingsStatus::kAccessDenied;
    }
    if (const SettingsStatus status = Use(statements_[write ? kBeginWrite : kBeginRead]).Run();
        status != SettingsStatus::kOk) {
      return status;
    }
    SettingsStatus status = body();
    if (status == SettingsStatus::kOk) {
      status = Use(statements_[kCommit]).Run();
    }
    if (status != SettingsStatus::kOk) {
      Use(statements_[kRollback]).Run();
    }
    return status;
  }

  sqlite3_stmt* operator[](Query query) const { return statements_[query]; }

  SettingsStatus FindKey(const std::string& folded) {
    return Use(statements_[kSelectKey]).Bind(folded).Find();
  }

 private:
  SettingsStatus QueryNumber(const char* sql, sqlite3_int64& number) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      number = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? SettingsStatus::kOk : StatusOf(rc);
  }

  SettingsStatus CheckSchema() {
    if (!read_only_) {
      const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        return StatusOf(rc);
      }
    }
    sqlite3_int64 id = 0;
    sqlite3_int64 version = 0;
    sqlite3_int64 objects = 0;
    SettingsStatus status = QueryNumber("PRAGMA application_id", id);
    if (status == SettingsStatus::kOk) {
      status = QueryNumber("PRAGMA user_version", version);
    }
    if (status == SettingsStatus::kOk) {
      status = QueryNumber("SELECT count(*) FROM sqlite_schema", objects);
    }
    if (status == SettingsStatus::kOk && !(id == kApplicationId && version == kSchemaVersion)) {
      status = SettingsStatus::kBadStore;
      if (id == 0 && objects == 0 && !read_only_) {
        status = Create();
      }
    }
    if (!read_only_) {
      sqlite3_exec(db_, status == SettingsStatus::kOk ? "COMMIT" : "ROLLBACK", nullptr, nullptr,
                   nullptr);
    }
    return status;
  }

  SettingsStatus Create() {
    const std::string marks = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                              ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_exec(db_, marks.c_str(), nullptr, nullptr, nullptr);
    }
    return StatusOf(rc);
  }

  sqlite3* db_;
  bool read_only_ = false;
  std::array<sqlite3_stmt*, kQueryCount> statements_{};
};

fs::path SettingsStore::DefaultFile() {
  if (const char* file = std::getenv("QUORVANT_SETTINGS"); file != nullptr && *file != '\0') {
    return file;
  }
  if (::geteuid() == 0) {
    return "/var/lib/quorvant/settings.db";
  }
  return HomeFolder() / ".config" / "quorvant" / "settings.db";
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

SettingsStore::~SettingsStore() = default;

SettingsStatus SettingsStore::Open() {
  if (connection_) {
    return SettingsStatus::kOk;
  }
  if (file_.empty() || !CreateFolders(file_.parent_path())) {
    return SettingsStatus::kCantOpen;
  }
  PrepareStoreFile(file_);
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto connection = std::make_unique<Connection>(db);
  if (rc != SQLITE_OK) {
    return StatusOf(rc);
  }
  const SettingsStatus status = connection->Prepare();
  if (status == SettingsStatus::kOk) {
    connection_ = std::move(connection);
  }
  return status;
}

template <typename Body>
SettingsStatus SettingsStore::Run(bool write, Body body) {
  std::lock_guard lock(mutex_);
  if (const SettingsStatus status = Open(); status != SettingsStatus::kOk) {
    return status;
  }
  Connection& connection = *connection_;
  return connection.Transaction(write, [&] { return body(connection); });
}

SettingsStatus SettingsStore::KeyExists(std::string_view key) {
  const auto path = ParseKeyPath(key);
  if (!path) {
    return SettingsStatus::kBadName;
  }
  return Run(false, [&](Connection& c) { return c.FindKey(path->folded); });
}

SettingsStatus SettingsStore::CreateKey(std::string_view key) {
  const auto path = ParseKeyPath(key);
  if (!path) {
    return SettingsStatus::kBadName;
  }
  return Run(true, [&](Connection& c) {
    for (std::size_t i = 0; i < path->names.size(); ++i) {
      const SettingsStatus status = Use(c[kInsertKey])
                                        .Bind(path->FoldedPrefix(i + 1))
                                        .Bind(path->FoldedPrefix(i))
                                        .Bind(path->names[i])
                                        .Run();
      if (status != SettingsStatus::kOk) {
        return status;
      }
    }
    return SettingsStatus::kOk;
  });
}

SettingsStatus SettingsStore::DeleteKey(std::string_view key) {
  const auto path = ParseKeyPath(key);
  if (!path) {
    return SettingsStatus::kBadName;
  }
  return Run(true, [&](Connection& c) {
    SettingsStatus status = c.FindKey(path->folded);
    if (status != SettingsStatus::kOk) {
      return status;
    }
    status = Use(c[kSelectSubkey]).Bind(path->folded).Find();
    if (status != SettingsStatus::kNotFound) {
      return status == SettingsStatus::kOk ? SettingsStatus::kAccessDenied : status;
    }
    status = Use(c[kDeleteKeyValues]).Bind(path->folded).Run();
    return status == SettingsStatus::kOk ? Use(c[kDeleteKey]).Bind(path->folded).Run() : status;
  });
}

SettingsStatus SettingsStore::GetValue(std::string_view key, std::string_view name,
                                       SettingsValue& value) {
  const auto path = ParseKeyPath(key);
  if (!path || !IsValidValueName(name)) {
    return SettingsStatus::kBadName;
  }
  return Run(false, [&](Connection& c) {
    Use use(c[kSelectValue]);
    const SettingsStatus status = use.Bind(path->folded).Bind(FoldCase(name)).Find();
    if (status == SettingsStatus::kOk) {
      value = SettingsValue{use.Type(0), use.Bytes(1)};
    }
    return status;
  });
}

SettingsStatus SettingsStore::SetValue(std::string_view key, std::string_view name,
                                       const SettingsValue& value) {
  const auto path = ParseKeyPath(key);
  if (!path || !IsValidValueName(name)) {
    return SettingsStatus::kBadName;
  }
  return Run(true, [&](Connection& c) {
    const SettingsStatus status = c.FindKey(path->folded);
    if (status != SettingsStatus::kOk) {
      return status;
    }
    return Use(c[kUpsertValue])
        .Bind(path->folded)
        .Bind(FoldCase(name))
        .Bind(name)
        .Bind(value.type)
        .Bind(value.data)
        .Run();
  });
}

SettingsStatus SettingsStore::DeleteValue(std::string_view key, std::string_view name) {
  const auto path = ParseKeyPath(key);
  if (!path || !IsValidValueName(name)) {
    return SettingsStatus::kBadName;
  }
  return Run(true, [&](Connection& c) {
    SettingsStatus status = c.FindKey(path->folded);
    if (status != SettingsStatus::kOk) {
      return status;
    }
    Use use(c[kDeleteValue]);
    status = use.Bind(path->folded).Bind(FoldCase(name)).Run();
    if (status == SettingsStatus::kOk && use.Changes() == 0) {
      return SettingsStatus::kNotFound;
    }
    return status;
  });
}

template <typename Item, typename ReadRow>
SettingsStatus SettingsStore::List(std::string_view key, std::size_t query,
                                   std::vector<Item>& items, ReadRow read_row) {
  items.clear();
  const auto path = ParseKeyPath(key);
  if (!path) {
    return SettingsStatus::kBadName;
  }
  const SettingsStatus result = Run(false, [&](Connection& c) {
    const SettingsStatus status = c.FindKey(path->folded);
    if (status != SettingsStatus::kOk) {
      return status;
    }
    Use use(c[static_cast<Query>(query)]);
    use.Bind(path->folded);
    int rc = SQLITE_ROW;
    while ((rc = use.Step()) == SQLITE_ROW) {
      items.push_back(read_row(use));
    }
    return StatusOf(rc);
  });
  if (result != SettingsStatus::kOk) {
    items.clear();
  }
  return result;
}

SettingsStatus SettingsStore::EnumKeys(std::string_view key, std::vector<std::string>& names) {
  return List(key, kListSubkeys, names, [](const Use& row) { return row.Bytes(0); });
}

SettingsStatus SettingsStore::EnumValues(std::string_view key, std::vector<NamedValue>& values) {
  return List(key, kListValues, values, [](const Use& row) {
    return NamedValue{row.Bytes(0), SettingsValue{row.Type(1), row.Bytes(2)}};
  });
}

}  // namespace platform
