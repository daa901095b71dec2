#include "platform/data_protection/data_protection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "testing/scratch_folder.h"

namespace platform {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

class DataProtectionTest : public ::testing::Test {
 protected:
  std::string KeyBytes() const {
    std::ifstream in(key_file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  quorvant::testing::ScratchFolder folder_;
  std::filesystem::path key_file_ = folder_.Path() / "store" / "machine.key";
};

TEST_F(DataProtectionTest, ProtectedValuesReadBackAndHoldNoClearText) {
  std::string every_byte;
  for (int c = 1; c < 256; ++c) {
    every_byte += static_cast<char>(c);
  }
  DataProtection protection(key_file_);
  for (const std::string& clear :
       {std::string(), std::string("hunter2 secret"), std::string(2000, 'x'), every_byte}) {
    std::optional<std::string> stored = protection.Protect(clear);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->starts_with(kProtectedValuePrefix));
    if (!clear.empty()) {
      EXPECT_EQ(stored->find(clear), std::string::npos);
    }
    EXPECT_NE(protection.Protect(clear), stored) << "each protection takes a fresh nonce";
    EXPECT_EQ(protection.Unprotect(*stored), clear);
    EXPECT_EQ(DataProtection(key_file_).Unprotect(*stored), clear);
  }
}

TEST_F(DataProtectionTest, ValueWithoutPrefixReadsAsItStands) {
  DataProtection protection(key_file_);
  for (const char* stored : {"", "hunter2", "QVTPROT1", "qvtprot1:abc", " QVTPROT1:x"}) {
    EXPECT_EQ(protection.Unprotect(stored), stored);
  }
  EXPECT_FALSE(std::filesystem::exists(key_file_)) << "reading made a key nobody needs";
}

TEST_F(DataProtectionTest, DamagedOrForeignValuesReadEmpty) {
  std::string stored = *DataProtection(key_file_).Protect("hunter2");
  std::string flipped = stored;
  flipped[flipped.size() / 2 + 5] ^= 0x01;
  std::string foreign =
      *DataProtection(folder_.Path() / "other" / "machine.key").Protect("hunter2");
  DataProtection protection(key_file_);
  for (const std::string& damaged :
       {flipped, stored.substr(0, stored.size() - 4), std::string(kProtectedValuePrefix),
        std::string(kProtectedValuePrefix) + "!!not base64!!",
        std::string(kProtectedValuePrefix) + "AAAA", foreign}) {
    EXPECT_EQ(protection.Unprotect(damaged), "") << damaged;
  }
  EXPECT_EQ(protection.Unprotect(stored), "hunter2") << "a bad value spoils nothing";
}

// Even a permissive umask lets no one else in: the key unlocks the mail login.
TEST_F(DataProtectionTest, KeyFileIsPrivateMadeOnceAndReused) {
  const mode_t umask_before = umask(0);
  std::string stored = *DataProtection(key_file_).Protect("hunter2");
  umask(umask_before);
  struct stat info {};
  ASSERT_EQ(stat(key_file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600);
  EXPECT_EQ(info.st_size, static_cast<off_t>(crypto_secretbox_KEYBYTES));
  EXPECT_EQ(ModeOf(key_file_.parent_path()), 0700u) << "the folder it made";
  std::string key = KeyBytes();
  ASSERT_TRUE(DataProtection(key_file_).Protect("again"));
  EXPECT_EQ(KeyBytes(), key);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(key_file_.parent_path()), {}), 1)
      << "no temporary file is left behind";
}

// A key file of ours that others may reach becomes ours alone, whichever call reads it, as the
// store beside it does; one its owner has closed even to itself stays so.
TEST_F(DataProtectionTest, AKeyFileOfOursThatOthersMayReadBecomesOursAlone) {
  const std::string stored = *DataProtection(key_file_).Protect("hunter2");
  enum class Read { kToUnprotect, kToProtect };
  struct Case {
    const char* name;
    mode_t mode;
    Read read;
    mode_t after;
  };
  for (const Case& c : {
           Case{.name = "readable by all", .mode = 0644, .read = Read::kToUnprotect, .after = 0600},
           Case{.name = "writable by all", .mode = 0666, .read = Read::kToProtect, .after = 0600},
           Case{.name = "readable by its group",
           .mode = 0640,
           .read = Read::kToUnprotect,
           .after = 0600},
           Case{.name = "read-only for its owner",
           .mode = 0400,
           .read = Read::kToUnprotect,
           .after = 0400},
       }) {
    ASSERT_EQ(chmod(key_file_.c_str(), c.mode), 0) << c.name;
    DataProtection protection(key_file_);
    if (c.read == Read::kToProtect) {
      EXPECT_TRUE(protection.Protect("again")) << c.name;
    }
    EXPECT_EQ(protection.Unprotect(stored), "hunter2") << c.name;
    EXPECT_EQ(ModeOf(key_file_), c.after) << c.name;
  }
}

TEST_F(DataProtectionTest, KeyMadeAtTheSameTimeBySeveralIsOneKey) {
  std::vector<std::optional<std::string>> stored(8);
  std::vector<std::thread> threads;
  for (auto& value : stored) {
    threads.emplace_back([&] { value = DataProtection(key_file_).Protect("hunter2"); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  DataProtection protection(key_file_);
  for (const auto& value : stored) {
    ASSERT_TRUE(value);
    EXPECT_EQ(protection.Unprotect(*value), "hunter2");
  }
}

TEST_F(DataProtectionTest, UnusableKeyFileRefusesToProtect) {
  std::filesystem::create_directories(key_file_.parent_path());
  std::ofstream(key_file_) << "short";
  DataProtection protection(key_file_);
  EXPECT_FALSE(protection.Protect("hunter2"));
  EXPECT_EQ(KeyBytes(), "short") << "a key file that is not a key is left for the owner to see";
}

TEST(DataProtectionKeyFile, LiesBesideTheSettingsStore) {
  EXPECT_EQ(DataProtection::KeyFileBeside("/var/lib/quorvant/settings.db"),
            std::filesystem::path("/var/lib/quorvant/machine.key"));
}

}  // namespace
}  // namespace platform
