#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/scoped_environment.h"
#include "testing/scratch_folder.h"
#include "testing/store_holder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using S = SettingsStatus;

constexpr std::string_view kKey = "HKEY_LOCAL_MACHINE\\Software\\Quorvant";

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  quorvant::testing::ScratchFolder scratch_{quorvant::testing::ScratchFolder::kOthersMayEnter};
  fs::path file_ = scratch_.Path() / "new" / "folder" / "settings.db";
  SettingsStore store_{file_};
};

TEST_F(SettingsStoreTest, CreatesItsFileAndFoldersForTheOwnerAlone) {
  // Even a permissive umask lets no one else in: the store holds the mail login.
  const mode_t umask_before = ::umask(0);
  const S created = store_.CreateKey(kKey);
  ::umask(umask_before);
  ASSERT_EQ(created, S::kOk);
  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_EQ(ModeOf(file_.parent_path()), 0700u);
  EXPECT_EQ(ModeOf(file_.parent_path().parent_path()), 0700u);
}

TEST_F(SettingsStoreTest, AStoreOfOursThatOthersMayReadBecomesOursAlone) {
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  for (const mode_t mode : {0644, 0666, 0640}) {
    ::chmod(file_.c_str(), mode);
    SettingsStore store(file_);
    EXPECT_EQ(store.KeyExists(kKey), S::kOk);
    EXPECT_EQ(ModeOf(file_), 0600u) << std::oct << mode;
  }
  // A store its owner has made read-only stays so.
  ::chmod(file_.c_str(), 0400);
  SettingsStore store(file_);
  EXPECT_EQ(store.KeyExists(kKey), S::kOk);
  EXPECT_EQ(ModeOf(file_), 0400u);
}

TEST_F(SettingsStoreTest, DefaultFileIsNamedByTheEnvironment) {
  {
    quorvant::testing::ScopedEnvironment named("QUORVANT_SETTINGS", file_.c_str());
    EXPECT_EQ(SettingsStore::DefaultFile(), file_);
  }
  quorvant::testing::ScopedEnvironment unset("QUORVANT_SETTINGS", nullptr);
  EXPECT_EQ(SettingsStore::DefaultFile().filename(), "settings.db");
}

TEST_F(SettingsStoreTest, KeysAreFoundInAnyCaseAndKeepTheirOwnCase) {
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  EXPECT_EQ(store_.KeyExists("hkey_local_machine\\SOFTWARE\\qUORVANT"), S::kOk);
  EXPECT_EQ(store_.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Quorvant\\"), S::kOk);
  EXPECT_EQ(store_.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Other"), S::kNotFound);

  // Creating again in other case changes nothing; the new subkey keeps its case.
  ASSERT_EQ(store_.CreateKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\QUORVANT\\\xC4nderung"), S::kOk);
  EXPECT_EQ(store_.KeyExists("HKEY_LOCAL_MACHINE\\software\\quorvant\\\xE4NDERUNG"), S::kOk);
  std::vector<std::string> names;
  ASSERT_EQ(store_.EnumKeys("HKEY_LOCAL_MACHINE", names), S::kOk);
  EXPECT_EQ(names, std::vector<std::string>{"Software"});
  ASSERT_EQ(store_.EnumKeys(kKey, names), S::kOk);
  EXPECT_EQ(names, std::vector<std::string>{"\xC4nderung"});
  EXPECT_EQ(store_.EnumKeys("HKEY_LOCAL_MACHINE\\Nothing", names), S::kNotFound);
}

TEST_F(SettingsStoreTest, ValuesOfEveryTypeComeBackByteForByte) {
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  const std::vector<NamedValue> cases = {
      {"String", {ValueType::kString, std::string("COM3\0", 5)}},
      {"NoData", {ValueType::kString, ""}},
      {"OnlyZero", {ValueType::kString, std::string(1, '\0')}},
      {"Expand", {ValueType::kExpandString, std::string("%HOME%\\x\0", 9)}},
      {"Binary", {ValueType::kBinary, std::string("\x00\xFF\x00\x7F", 4)}},
      {"Number", {ValueType::kNumber, std::string("\x2A\x00\x00\x80", 4)}},
      {"Multi", {ValueType::kMultiString, std::string("a\0bc\0\0", 6)}},
      {"Large", {ValueType::kString, std::string(5000, 'x') + '\0'}},
      {"Foreign", {static_cast<ValueType>(11), "12345678"}},
  };
  for (const auto& [name, value] : cases) {
    ASSERT_EQ(store_.SetValue(kKey, name, value), S::kOk) << name;
  }
  for (const auto& [name, value] : cases) {
    SettingsValue read;
    ASSERT_EQ(store_.GetValue(kKey, name, read), S::kOk) << name;
    EXPECT_EQ(read, value) << name;
  }
  std::vector<NamedValue> all;
  ASSERT_EQ(store_.EnumValues(kKey, all), S::kOk);
  EXPECT_EQ(all, cases);
}

TEST_F(SettingsStoreTest, ValueNamesIgnoreCaseAndAValueKeepsItsPlaceWhenRewritten) {
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  ASSERT_EQ(store_.SetValue(kKey, "Sound", StringValue("0")), S::kOk);
  ASSERT_EQ(store_.SetValue(kKey, "DELAY", StringValue("2")), S::kOk);
  ASSERT_EQ(store_.SetValue(kKey, "SOUND", StringValue("1")), S::kOk);
  SettingsValue read;
  ASSERT_EQ(store_.GetValue(kKey, "sound", read), S::kOk);
  EXPECT_EQ(read, StringValue("1"));
  std::vector<NamedValue> all;
  ASSERT_EQ(store_.EnumValues(kKey, all), S::kOk);
  EXPECT_EQ(all,
            (std::vector<NamedValue>{{"Sound", StringValue("1")}, {"DELAY", StringValue("2")}}));
}

TEST_F(SettingsStoreTest, TheDefaultValueMayBeNamedByAViewOfNothing) {
  // A default-constructed view points nowhere; it names the empty name all the same.
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  ASSERT_EQ(store_.SetValue(kKey, std::string_view(), StringValue("default")), S::kOk);
  SettingsValue read;
  ASSERT_EQ(store_.GetValue(kKey, "", read), S::kOk);
  EXPECT_EQ(read, StringValue("default"));
  std::vector<NamedValue> all;
  ASSERT_EQ(store_.EnumValues(kKey, all), S::kOk);
  EXPECT_EQ(all, (std::vector<NamedValue>{{"", StringValue("default")}}));
  EXPECT_EQ(store_.DeleteValue(kKey, std::string_view()), S::kOk);
}

TEST_F(SettingsStoreTest, MissingKeysAndValuesAreReportedAndNothingElseChanges) {
  SettingsValue read;
  EXPECT_EQ(store_.SetValue(kKey, "COM", StringValue("COM1")), S::kNotFound);
  EXPECT_EQ(store_.GetValue(kKey, "COM", read), S::kNotFound);
  EXPECT_EQ(store_.DeleteValue(kKey, "COM"), S::kNotFound);
  EXPECT_EQ(store_.DeleteKey(kKey), S::kNotFound);
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  EXPECT_EQ(store_.DeleteValue(kKey, "COM"), S::kNotFound);
  ASSERT_EQ(store_.SetValue(kKey, "COM", StringValue("COM1")), S::kOk);
  EXPECT_EQ(store_.DeleteValue(kKey, "com"), S::kOk);
  EXPECT_EQ(store_.GetValue(kKey, "COM", read), S::kNotFound);
}

TEST_F(SettingsStoreTest, DeleteKeyKeepsAKeyWithSubkeysAndTakesALeafWithItsValues) {
  const std::string leaf = std::string(kKey) + "\\Leaf";
  ASSERT_EQ(store_.CreateKey(leaf), S::kOk);
  ASSERT_EQ(store_.SetValue(leaf, "FNAME", StringValue("a.kcf")), S::kOk);
  EXPECT_EQ(store_.DeleteKey(kKey), S::kAccessDenied);
  EXPECT_EQ(store_.KeyExists(leaf), S::kOk);

  EXPECT_EQ(store_.DeleteKey(leaf), S::kOk);
  EXPECT_EQ(store_.KeyExists(leaf), S::kNotFound);
  ASSERT_EQ(store_.CreateKey(leaf), S::kOk);
  std::vector<NamedValue> all;
  ASSERT_EQ(store_.EnumValues(leaf, all), S::kOk);
  EXPECT_TRUE(all.empty());
}

TEST_F(SettingsStoreTest, NamesTheStoreCannotHoldAreRefused) {
  const std::vector<std::string> bad_keys = {"",
                                             "\\",
                                             "\\HKEY_LOCAL_MACHINE",
                                             "HKEY_LOCAL_MACHINE\\\\Software",
                                             std::string("HKEY\0X", 6),
                                             "HKEY_LOCAL_MACHINE\\" + std::string(256, 'k')};
  for (const std::string& key : bad_keys) {
    EXPECT_EQ(store_.CreateKey(key), S::kBadName) << key;
    EXPECT_EQ(store_.KeyExists(key), S::kBadName) << key;
  }
  ASSERT_EQ(store_.CreateKey("HKEY_LOCAL_MACHINE\\" + std::string(255, 'k')), S::kOk);
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  EXPECT_EQ(store_.SetValue(kKey, std::string("CO\0M", 4), StringValue("x")), S::kBadName);
  // A value name may hold the key separator; it names a value, not a key.
  EXPECT_EQ(store_.SetValue(kKey, "a\\b", StringValue("x")), S::kOk);
  EXPECT_EQ(store_.KeyExists(std::string(kKey) + "\\a"), S::kNotFound);
}

TEST_F(SettingsStoreTest, AFileThatIsNoStoreIsRefusedAndLeftAsItIs) {
  fs::create_directories(file_.parent_path());
  { std::ofstream(file_, std::ios::binary) << std::string(4096, 'Q') << "not a database"; }
  const std::string before = ReadFile(file_);
  SettingsValue read;
  EXPECT_EQ(store_.CreateKey(kKey), S::kBadStore);
  EXPECT_EQ(store_.GetValue(kKey, "COM", read), S::kBadStore);
  EXPECT_EQ(store_.SetValue(kKey, "COM", StringValue("COM1")), S::kBadStore);
  EXPECT_EQ(ReadFile(file_), before);
}

TEST_F(SettingsStoreTest, ADamagedStoreGivesBadStore) {
  {
    SettingsStore store(file_);
    ASSERT_EQ(store.CreateKey(kKey), S::kOk);
    ASSERT_EQ(store.SetValue(kKey, "COM", StringValue("COM1")), S::kOk);
  }
  std::string bytes = ReadFile(file_);
  ASSERT_GT(bytes.size(), 4096u);
  std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
  std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
  SettingsValue read;
  EXPECT_EQ(store_.GetValue(kKey, "COM", read), S::kBadStore);
  EXPECT_EQ(store_.SetValue(kKey, "COM", StringValue("COM2")), S::kBadStore);
}

TEST_F(SettingsStoreTest, AForeignDatabaseIsRefusedAndLeftAsItIs) {
  fs::create_directories(file_.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings_keys(x); INSERT INTO settings_keys VALUES(7);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = ReadFile(file_);
  EXPECT_EQ(store_.CreateKey(kKey), S::kBadStore);
  EXPECT_EQ(store_.KeyExists(kKey), S::kBadStore);
  EXPECT_EQ(ReadFile(file_), before);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeGivesCantOpen) {
  fs::create_directories(file_.parent_path());
  std::ofstream(file_.parent_path() / "plain") << "a file, not a folder";
  SettingsStore store(file_.parent_path() / "plain" / "settings.db");
  SettingsValue read;
  EXPECT_EQ(store.CreateKey(kKey), S::kCantOpen);
  EXPECT_EQ(store.GetValue(kKey, "COM", read), S::kCantOpen);
  std::vector<std::string> names;
  EXPECT_EQ(store.EnumKeys(kKey, names), S::kCantOpen);
}

TEST_F(SettingsStoreTest, AWriteWaitsForTheOtherProgramsTransaction) {
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Nothing shows when the write has begun to wait for the lock, so the other program commits
  // after a pause that the write most likely starts in; a commit before it still passes.
  std::thread finisher([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(store_.SetValue(kKey, "COM", StringValue("COM2")), S::kOk);
  finisher.join();
  sqlite3_close(other);
  SettingsValue read;
  ASSERT_EQ(store_.GetValue(kKey, "COM", read), S::kOk);
  EXPECT_EQ(read, StringValue("COM2"));
}

// Another program holds the store, or the store is gone or damaged: a read tells a value that is
// not there from a store that could not be read, and gives the store's reason for the latter. A
// store opened while another program writes is read at once.
TEST_F(SettingsStoreTest, AReadTellsAMissingValueFromAStoreThatCannotBeRead) {
  const struct {
    const char* name = nullptr;
    const char* holder_sql = nullptr;  // what another program holds, if anything
    bool damaged = false;
    bool remove_store = false;
    const char* value_name = "COM";
    S read = S::kOk;
    const char* reason = "";  // in LastFailure after the read
    S write = S::kOk;
  } cases[] = {
      {.name = "another program writes",
       .holder_sql = "BEGIN IMMEDIATE",
       .read = S::kOk,
       .write = S::kBusy},
      {.name = "another program keeps the store to itself",
       .holder_sql =
           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings_keys;",
       .read = S::kBusy,
       .reason = "locked",
       .write = S::kBusy},
      {.name = "damaged",
       .damaged = true,
       .read = S::kBadStore,
       .reason = "malformed",
       .write = S::kBadStore},
      {.name = "value missing", .value_name = "FNAME", .read = S::kNotFound, .write = S::kOk},
      {.name = "store file missing",
       .remove_store = true,
       .read = S::kNotFound,
       .write = S::kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file_.parent_path());
    {
      SettingsStore writer(file_);
      ASSERT_EQ(writer.CreateKey(kKey), S::kOk);
      ASSERT_EQ(writer.SetValue(kKey, "COM", StringValue("COM3")), S::kOk);
    }
    if (c.damaged) {
      std::string bytes = ReadFile(file_);
      std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
      std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    }
    if (c.remove_store) {
      fs::remove(file_);
    }
    std::optional<quorvant::testing::StoreHolder> holder;
    if (c.holder_sql != nullptr) {
      holder.emplace(file_, c.holder_sql);
      ASSERT_TRUE(holder->Holds());
    }
    SettingsStore store(file_);
    SettingsValue read;
    EXPECT_EQ(store.GetValue(kKey, c.value_name, read), c.read);
    if (c.read == S::kOk) {
      EXPECT_EQ(read, StringValue("COM3"));
    }
    EXPECT_EQ(IsStoreFailure(c.read), std::string_view(c.reason) != "");
    EXPECT_NE(store.LastFailure().find(c.reason), std::string::npos) << store.LastFailure();
    EXPECT_EQ(store.SetValue(kKey, "PROG", StringValue("0")), c.write);
  }
}

// Runs `checks` in a child process as a user ("nobody") to whom the test's files do not belong;
// the child reports what it found wrong on its error output and fails.
void ExpectAsAnotherUser(const std::function<std::string()>& checks) {
  EXPECT_EXIT(
      {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
          std::_Exit(2);
        }
        const std::string wrong = checks();
        std::fputs(wrong.c_str(), stderr);
        std::_Exit(wrong.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// What `action` writes on the error output.
std::string ErrorOutputOf(const std::function<void()>& action) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    return "(no pipe)";
  }
  std::fflush(stderr);
  const int saved = ::dup(2);
  ::dup2(pipe_ends[1], 2);
  ::close(pipe_ends[1]);
  action();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string output;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  return output;
}

// What a store gives another user who reads it with rights to read.
// A store of its own that it may not read is a failure, never an empty store. A store in a folder
// it may not write is read whole, with what the log of a writer that has it open holds; it is
// logged once as read-only, and only writes fail. Another user's store keeps its mode.
TEST_F(SettingsStoreTest, AUserWithoutRightsReadsWhatItMayAndOnlyWritesFail) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root, to read the store as another user";
  }
  const fs::path folder = file_.parent_path();
  {
    SettingsStore writer(file_);
    ASSERT_EQ(writer.CreateKey(kKey), S::kOk);
    ASSERT_EQ(writer.SetValue(kKey, "COM", StringValue("COM3")), S::kOk);
  }
  const std::string before = ReadFile(file_);
  ::chmod(folder.parent_path().c_str(), 0755);
  const struct {
    const char* name = nullptr;
    bool owned_by_reader = true;
    mode_t file_mode = 0;
    mode_t folder_mode = 0;
    bool readable = true;
    // A newer value that root writes and keeps in the log, if any.
    const char* written_by_open_writer = nullptr;
  } cases[] = {
      {.name = "its own store that no one may read",
       .file_mode = 0000,
       .folder_mode = 0700,
       .readable = false},
      {.name = "its own store in a folder it may not write",
       .file_mode = 0600,
       .folder_mode = 0555},
      {.name = "another user's store",
       .owned_by_reader = false,
       .file_mode = 0644,
       .folder_mode = 0755},
      {.name = "its own store in a folder it may not write, open in a writer",
       .file_mode = 0600,
       .folder_mode = 0555,
       .written_by_open_writer = "COM7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uid_t owner = c.owned_by_reader ? 65534 : 0;
    ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    ASSERT_EQ(::chown(file_.c_str(), owner, owner), 0);
    ::chmod(folder.c_str(), c.folder_mode);
    ::chmod(file_.c_str(), c.file_mode);
    std::optional<SettingsStore> writer;
    if (c.written_by_open_writer != nullptr) {
      writer.emplace(file_);
      ASSERT_EQ(writer->SetValue(kKey, "COM", StringValue(c.written_by_open_writer)), S::kOk);
    }
    const SettingsValue expected =
        StringValue(c.written_by_open_writer != nullptr ? c.written_by_open_writer : "COM3");
    ExpectAsAnotherUser([&] {
      SettingsStore store(file_);
      SettingsValue read;
      S first = S::kOk;
      S again = S::kOk;
      S write = S::kOk;
      const std::string logged = ErrorOutputOf([&] {
        first = store.GetValue(kKey, "COM", read);
        again = store.GetValue(kKey, "COM", read);
        write = store.SetValue(kKey, "COM", StringValue("COM5"));
      });
      std::size_t lines = 0;
      for (std::size_t at = 0; (at = logged.find("read-only", at)) != std::string::npos; ++at) {
        ++lines;
      }
      std::string wrong;
      if (!c.readable) {
        if (!IsStoreFailure(first) || !IsStoreFailure(write)) {
          wrong += "an unreadable store read as " + std::to_string(static_cast<int>(first));
        }
        return wrong;
      }
      if (first != S::kOk || again != S::kOk || !(read == expected)) {
        wrong += "not read: " + store.LastFailure() + "; ";
      }
      if (write != S::kAccessDenied) {
        wrong += "write not refused; ";
      }
      if (lines != 1) {
        wrong += "read-only logged " + std::to_string(lines) + " times: " + logged;
      }
      return wrong;
    });
    EXPECT_EQ(ModeOf(file_), c.file_mode);
    if (!writer) {
      EXPECT_EQ(ReadFile(file_), before);
      EXPECT_FALSE(fs::exists(file_.string() + "-wal"));
      EXPECT_FALSE(fs::exists(file_.string() + "-shm"));
    }
  }
  ::chmod(folder.c_str(), 0700);
}

// Writes `count` values named after `tag` into the key, each in a transaction of its own.
bool WriteValues(const fs::path& file, char tag, int count) {
  SettingsStore store(file);
  for (int i = 0; i < count; ++i) {
    const std::string name = std::string(1, tag) + std::to_string(i);
    if (store.SetValue(kKey, name, StringValue(name + "-data")) != S::kOk) {
      return false;
    }
  }
  return true;
}

TEST_F(SettingsStoreTest, TwoProcessesWritingOneKeyAtOnceLoseNothing) {
  constexpr int kCount = 300;
  ASSERT_EQ(store_.CreateKey(kKey), S::kOk);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::_exit(WriteValues(file_, 'c', kCount) ? 0 : 1);
  }
  const bool parent_wrote = WriteValues(file_, 'p', kCount);
  int child_status = 0;
  ASSERT_EQ(::waitpid(child, &child_status, 0), child);
  EXPECT_TRUE(parent_wrote);
  EXPECT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0);

  std::vector<NamedValue> all;
  ASSERT_EQ(store_.EnumValues(kKey, all), S::kOk);
  EXPECT_EQ(all.size(), 2u * kCount);
  for (const char tag : {'c', 'p'}) {
    for (int i = 0; i < kCount; ++i) {
      const std::string name = std::string(1, tag) + std::to_string(i);
      SettingsValue read;
      ASSERT_EQ(store_.GetValue(kKey, name, read), S::kOk) << name;
      EXPECT_EQ(read, StringValue(name + "-data"));
    }
  }
}

}  // namespace
}  // namespace platform
