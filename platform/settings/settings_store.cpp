#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/private_files/private_files.h"
#include "platform/settings/settings_key_path.h"
#include "platform/settings/user_config_folder.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Marks a database as a settings store ("QVST"), so that a foreign database is never taken for
// one, nor written to.
constexpr int kApplicationId = 0x51565354;
constexpr int kSchemaVersion = 1;
// How long a write waits for another program's write: long enough for the other program's
// transaction (they take microseconds), short enough that a store held by a hung process does not
// freeze a window.
constexpr int kWriteWaitMs = 2000;
// A reader needs no lock that a writer holds; it waits only for what passes in a moment: a commit
// into a store without its write-ahead log, or the log's recovery after a crash. A store that
// another program keeps to itself is reported at once rather than after a writer's wait.
constexpr int kReadWaitMs = 250;
// The store holds the mail login: its owner alone may read it.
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

// What a status means, where SQLite has no words of its own for it.
const char* StatusText(SettingsStatus status) {
  switch (status) {
    case SettingsStatus::kOk:
      return "no failure";
    case SettingsStatus::kNotFound:
      return "no such key or value";
    case SettingsStatus::kAccessDenied:
      return "no access";
    case SettingsStatus::kBadName:
      return "a name the store cannot hold";
    case SettingsStatus::kBusy:
      return "another program holds the store";
    case SettingsStatus::kBadStore:
      return "the file is no settings store, or it is damaged";
    case SettingsStatus::kCantOpen:
      return "the file cannot be opened";
    case SettingsStatus::kIoFailed:
      return "reading or writing the file failed";
  }
  return "unknown failure";
}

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

bool CanWrite(const fs::path& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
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
  ClosePrivateFileToOthers(fd);
  ::close(fd);
}

// The file as an SQLite URI that opens it as an unchanging file: read-only, without locks and
// without the log's companion files, which a reader cannot make in a folder it cannot write.
std::string UnchangingFileUri(const fs::path& file) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char byte : file.string()) {
    const bool letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
    const bool digit = byte >= '0' && byte <= '9';
    if (letter || digit ||
        std::string_view("/-._~").find(static_cast<char>(byte)) != std::string_view::npos) {
      uri.push_back(static_cast<char>(byte));
    } else {
      uri.push_back('%');
      uri.push_back(kDigits[byte >> 4]);
      uri.push_back(kDigits[byte & 0xF]);
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

bool IsStoreFailure(SettingsStatus status) {
  return status != SettingsStatus::kOk && status != SettingsStatus::kNotFound &&
         status != SettingsStatus::kBadName;
}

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

  bool ReadOnly() const { return read_only_; }
  // What the last failure was, in SQLite's words where it has some.
  const std::string& Failure() const { return failure_; }

  // Gives the status of a failed open of the file, with its reason kept.
  SettingsStatus OpenFailed(int rc) { return Failed(StatusOf(rc)); }

  // Makes a new file a store, checks that an existing one is one, and prepares the queries.
  SettingsStatus Prepare() {
    read_only_ = sqlite3_db_readonly(db_, "main") == 1;
    if (const SettingsStatus status = CheckSchema(); status != SettingsStatus::kOk) {
      return status;
    }
    if (!read_only_) {
      UseWriteAheadLog();
    }
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < kQueryCount; ++i) {
      const int rc = sqlite3_prepare_v3(db_, kQueries[i], -1, SQLITE_PREPARE_PERSISTENT,
                                        &statements_[i], nullptr);
      if (rc != SQLITE_OK) {
        return Failed(StatusOf(rc));
      }
    }
    return SettingsStatus::kOk;
  }

  // Runs `body` as one transaction, committed when it gives kOk and rolled back otherwise. A read
  // is a deferred transaction, which takes no lock that a writer holds.
  template <typename Body>
  SettingsStatus Transaction(bool write, Body body) {
    if (write && read_only_) {
      failure_ = "the store is read-only for this user";
      return SettingsStatus::kAccessDenied;
    }
    sqlite3_busy_timeout(db_, write ? kWriteWaitMs : kReadWaitMs);
    if (const SettingsStatus status = Use(statements_[write ? kBeginWrite : kBeginRead]).Run();
        status != SettingsStatus::kOk) {
      return Failed(status);
    }
    SettingsStatus status = body();
    if (status == SettingsStatus::kOk) {
      status = Use(statements_[kCommit]).Run();
    }
    if (status != SettingsStatus::kOk) {
      Failed(status);
      Use(statements_[kRollback]).Run();
    }
    return status;
  }

  sqlite3_stmt* operator[](Query query) const { return statements_[query]; }

  SettingsStatus FindKey(const std::string& folded) {
    return Use(statements_[kSelectKey]).Bind(folded).Find();
  }

 private:
  // The marks that tell a settings store, and whether the file holds anything at all.
  struct Schema {
    sqlite3_int64 id = 0;
    sqlite3_int64 version = 0;
    sqlite3_int64 objects = 0;

    bool IsStore() const { return id == kApplicationId && version == kSchemaVersion; }
    bool IsEmpty() const { return id == 0 && objects == 0; }
  };

  // Keeps the reason of a failure: SQLite's message for its last call, with the system's error
  // where a file could not be opened or read, else what the status means.
  SettingsStatus Failed(SettingsStatus status) {
    const int code = sqlite3_errcode(db_);
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) {
      failure_ = StatusText(status);
      return status;
    }
    failure_ = sqlite3_errmsg(db_);
    const int error = sqlite3_system_errno(db_);
    if (error != 0 && ((code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_IOERR)) {
      failure_ += ": " + std::error_code(error, std::generic_category()).message();
    }
    return status;
  }

  // Runs a query of one row and hands the row to `read`.
  template <typename Read>
  SettingsStatus QueryRow(const char* sql, Read read) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) {
        read(statement);
      }
    }
    const SettingsStatus status = rc == SQLITE_ROW ? SettingsStatus::kOk : Failed(StatusOf(rc));
    sqlite3_finalize(statement);
    return status;
  }

  SettingsStatus QueryNumber(const char* sql, sqlite3_int64& number) {
    return QueryRow(sql, [&](sqlite3_stmt* row) { number = sqlite3_column_int64(row, 0); });
  }

  SettingsStatus QuerySchema(Schema& schema) {
    SettingsStatus status = QueryNumber("PRAGMA application_id", schema.id);
    if (status == SettingsStatus::kOk) {
      status = QueryNumber("PRAGMA user_version", schema.version);
    }
    if (status == SettingsStatus::kOk) {
      status = QueryNumber("SELECT count(*) FROM sqlite_schema", schema.objects);
    }
    return status;
  }

  // Runs `body` as one transaction begun by `begin`, committed when it gives kOk.
  template <typename Body>
  SettingsStatus Within(const char* begin, Body body) {
    const int rc = sqlite3_exec(db_, begin, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      return Failed(StatusOf(rc));
    }
    const SettingsStatus status = body();
    sqlite3_exec(db_, status == SettingsStatus::kOk ? "COMMIT" : "ROLLBACK", nullptr, nullptr,
                 nullptr);
    return status;
  }

  // An existing store is checked in a read transaction, which another program's write does not
  // hold up; only a new file takes the write lock, to be made a store.
  SettingsStatus CheckSchema() {
    sqlite3_busy_timeout(db_, kReadWaitMs);
    Schema schema;
    const SettingsStatus status = Within("BEGIN", [&] { return QuerySchema(schema); });
    if (status != SettingsStatus::kOk || schema.IsStore()) {
      return status;
    }
    if (!schema.IsEmpty() || read_only_) {
      failure_ = "the file is no settings store";
      return SettingsStatus::kBadStore;
    }
    // Another program may be making the same new file a store: whoever gets the write lock second
    // finds a store there.
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    return Within("BEGIN IMMEDIATE", [&] {
      Schema now;
      SettingsStatus made = QuerySchema(now);
      if (made == SettingsStatus::kOk && !now.IsStore()) {
        made = now.IsEmpty() ? Create() : SettingsStatus::kBadStore;
      }
      return made;
    });
  }

  SettingsStatus Create() {
    const std::string marks = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                              ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_exec(db_, marks.c_str(), nullptr, nullptr, nullptr);
    }
    return rc == SQLITE_OK ? SettingsStatus::kOk : Failed(StatusOf(rc));
  }

  // With the write-ahead log, readers never wait for a writer and a commit needs no sync of the
  // disk. The mode stays with the file; turning it on needs the store to itself, so a store that
  // another program holds just then is turned at a later opening.
  void UseWriteAheadLog() {
    std::string mode;
    QueryRow("PRAGMA journal_mode", [&](sqlite3_stmt* row) {
      if (const unsigned char* text = sqlite3_column_text(row, 0); text != nullptr) {
        mode = reinterpret_cast<const char*>(text);
      }
    });
    if (mode != "wal") {
      sqlite3_busy_timeout(db_, 0);
      sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
  }

  sqlite3* db_;
  bool read_only_ = false;
  std::string failure_;
  std::array<sqlite3_stmt*, kQueryCount> statements_{};
};

fs::path SettingsStore::DefaultFile() {
  if (const char* file = std::getenv("QUORVANT_SETTINGS"); file != nullptr && *file != '\0') {
    return file;
  }
  if (::geteuid() == 0) {
    return "/var/lib/quorvant/settings.db";
  }
  return UserConfigFolder() / "quorvant" / "settings.db";
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::LastFailure() {
  std::lock_guard lock(mutex_);
  return failure_;
}

SettingsStatus SettingsStore::Open() {
  if (connection_) {
    return SettingsStatus::kOk;
  }
  std::unique_ptr<Connection> connection;
  SettingsStatus status = Connect(connection);
  if (status == SettingsStatus::kOk) {
    status = connection->Prepare();
  }
  if (status != SettingsStatus::kOk) {
    if (connection) {
      failure_ = connection->Failure();
    }
    return status;
  }
  if (connection->ReadOnly() && !read_only_logged_) {
    read_only_logged_ = true;
    std::fprintf(stderr,
                 "settings: the store %s is read-only for this user; changed settings will be "
                 "lost\n",
                 file_.c_str());
  }
  connection_ = std::move(connection);
  return SettingsStatus::kOk;
}

SettingsStatus SettingsStore::Connect(std::unique_ptr<Connection>& connection) {
  if (file_.empty()) {
    failure_ = "no store file is named";
    return SettingsStatus::kCantOpen;
  }
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  if (std::error_code error; !CreatePrivateFolders(file_.parent_path(), error)) {
    failure_ = "cannot create the folder " + folder.string() + ": " + error.message();
    return SettingsStatus::kCantOpen;
  }
  PrepareStoreFile(file_);
  // A store whose folder the caller cannot write is read as it stands: without its log there is
  // nothing outside the file, and with it (another program has the store open) SQLite reads the
  // log beside it.
  std::string name = file_.string();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (!CanWrite(folder)) {
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    if (std::error_code error; !fs::exists(name + "-wal", error)) {
      name = UnchangingFileUri(file_);
      flags |= SQLITE_OPEN_URI;
    }
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  connection = std::make_unique<Connection>(db);
  return rc == SQLITE_OK ? SettingsStatus::kOk : connection->OpenFailed(rc);
}

template <typename Body>
SettingsStatus SettingsStore::Run(bool write, Body body) {
  std::lock_guard lock(mutex_);
  SettingsStatus status = Open();
  if (status != SettingsStatus::kOk) {
    return status;
  }
  Connection& connection = *connection_;
  status = connection.Transaction(write, [&] { return body(connection); });
  if (IsStoreFailure(status)) {
    failure_ = connection.Failure();
  }
  // A store the caller cannot write may be changed by its owner at any time; opened afresh, it
  // shows the owner's latest settings and picks up rights the caller has gained.
  if (connection.ReadOnly()) {
    connection_.reset();
  }
  return status;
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
