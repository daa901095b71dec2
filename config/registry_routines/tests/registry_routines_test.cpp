#include "config/registry_routines/registry_routines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "keyboards/models/keyboard_models.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/settings/predefined_keys.h"
#include "testing/scratch_folder.h"
#include "testing/store_holder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using platform::SettingsValue;
using platform::ValueType;
using Bytes = std::vector<std::uint8_t>;

const std::string kSection = keyboards::SectionKeyPath(keyboards::kModels[0].section);

void Bind(RegistryRoutines& registry) {
  registry.SetHkey(platform::kHkeyLocalMachine);
  registry.SetKeyRoot(std::string(keyboards::SettingsKey));
  registry.SetSubkey(std::string(keyboards::kModels[0].section));
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RegistryRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override { Bind(registry_); }

  // Writes a value as any writer could, bypassing the class's own encoding.
  void Put(std::string_view name, ValueType type, std::string data) {
    ASSERT_EQ(store_.CreateKey(kSection), platform::SettingsStatus::kOk);
    ASSERT_EQ(store_.SetValue(kSection, name, SettingsValue{type, std::move(data)}),
              platform::SettingsStatus::kOk);
  }
  SettingsValue Stored(std::string_view name) {
    SettingsValue value;
    store_.GetValue(kSection, name, value);
    return value;
  }

  quorvant::testing::ScratchFolder scratch_{quorvant::testing::ScratchFolder::kOthersMayEnter};
  fs::path file_ = scratch_.Path() / "settings.db";
  platform::SettingsStore store_{file_};
  RegistryRoutines registry_{file_};
};

TEST_F(RegistryRoutinesTest, ANewInstanceIsBoundToNothing) {
  RegistryRoutines fresh(file_);
  EXPECT_EQ(fresh.hkey(), 0);
  EXPECT_EQ(fresh.KeyRoot(), "");
  EXPECT_EQ(fresh.Subkey(), "");
  EXPECT_FALSE(fresh.KeyExists());
  EXPECT_EQ(fresh.CreateKey(), "");
  EXPECT_EQ(fresh.GetRegistryValue("COM", std::string(" ")), RegistryVariant(std::string(" ")));
  EXPECT_FALSE(fresh.SetRegistryValue("COM", std::string("COM1"), kRegSz));
  EXPECT_EQ(fresh.DeleteValue("COM"), 6);
}

TEST_F(RegistryRoutinesTest, TheEditorsLoadStepCreatesItsSectionAndWritesStrings) {
  EXPECT_FALSE(registry_.KeyExists());
  EXPECT_EQ(registry_.CreateKey(), "0");
  EXPECT_TRUE(registry_.KeyExists());
  EXPECT_EQ(registry_.CreateKey(), "0");
  EXPECT_EQ(registry_.GetRegistryValue("COM", std::string(" ")), RegistryVariant(std::string(" ")));
  EXPECT_TRUE(registry_.SetRegistryValue("COM", std::string("COM1"), kRegSz));
  EXPECT_TRUE(registry_.SetRegistryValue("PROG", std::string("0"), kRegSz));
  EXPECT_EQ(registry_.GetRegistryValue("com", std::string(" ")),
            RegistryVariant(std::string("COM1")));
  // The service reads the same bytes through the section path.
  EXPECT_EQ(Stored("COM"), platform::StringValue("COM1"));
}

TEST_F(RegistryRoutinesTest, CreateKeyMakesEveryMissingKeyOnThePath) {
  registry_.SetKeyRoot("SOFTWARE\\Quorvant");
  EXPECT_EQ(registry_.CreateKey("Deep\\Er"), "0");
  EXPECT_EQ(registry_.EnumRegistryKeys(platform::kHkeyLocalMachine, "software\\quorvant\\deep"),
            (KeyCollection{{"Er", "Er"}}));
  EXPECT_EQ(registry_.CreateKey(std::string("Bad\\\\Name")), "");
  EXPECT_EQ(registry_.CreateKey(std::string("Zero\0Name", 9)), "");
}

TEST_F(RegistryRoutinesTest, GetRegistryValueGivesEachTypeOrTheDefault) {
  ::setenv("QVT_REGISTRY_FOLDER", "/srv/kcf", 1);
  const RegistryVariant blank = std::string(" ");
  const std::string large(1500, 'L');
  const struct {
    ValueType type;
    std::string data;
    RegistryVariant expected;
  } cases[] = {
      {ValueType::kString, "", blank},
      {ValueType::kString, std::string(1, '\0'), std::string()},
      {ValueType::kString, large + '\0', large},
      {ValueType::kString, "no zero", std::string("no zero")},
      {ValueType::kExpandString, std::string("%QVT_REGISTRY_FOLDER%\\a.kcf\0", 28),
       std::string("/srv/kcf\\a.kcf")},
      {ValueType::kBinary, std::string("\x01\x00\xFF", 3), Bytes{1, 0, 255}},
      {ValueType::kBinary, "", Bytes{}},
      {ValueType::kNumber, std::string("\xFF\xFF\xFF\xFF", 4), -1},
      {ValueType::kNumber, std::string("\x2A\x01\x00\x00", 4), 298},
      {ValueType::kNumber, std::string("\x2A\x01\x00", 3), blank},
      {ValueType::kMultiString, std::string("a\0bc\0\0", 6), std::string("a\0bc", 4)},
      {ValueType::kMultiString, std::string("\0bc\0\0", 5), blank},
      {ValueType::kMultiString, std::string(1, '\0'), blank},
      {static_cast<ValueType>(11), "12345678", blank},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string name = "V" + std::to_string(index++);
    Put(name, c.type, c.data);
    EXPECT_EQ(registry_.GetRegistryValue(name, blank), c.expected) << name;
  }
  EXPECT_EQ(registry_.GetRegistryValue("Missing", blank), blank);
  EXPECT_EQ(registry_.GetRegistryValue("Missing"), RegistryVariant());
}

TEST_F(RegistryRoutinesTest, SetRegistryValueWritesEachTypeAsTheRegistryHoldsIt) {
  ::setenv("QVT_REGISTRY_FOLDER", "/srv/kcf", 1);
  ASSERT_EQ(registry_.CreateKey(), "0");
  const struct {
    RegistryVariant value;
    std::int32_t dtype;
    SettingsValue stored;
    RegistryVariant read;
  } cases[] = {
      {std::string("COM3"),
       kRegSz,
       {ValueType::kString, std::string("COM3\0", 5)},
       std::string("COM3")},
      {std::string(), kRegSz, {ValueType::kString, std::string(1, '\0')}, std::string()},
      {std::string("%QVT_REGISTRY_FOLDER%"),
       kRegExpandSz,
       {ValueType::kExpandString, std::string("%QVT_REGISTRY_FOLDER%\0", 22)},
       std::string("/srv/kcf")},
      {Bytes{0, 7, 255},
       kRegBinary,
       {ValueType::kBinary, std::string("\x00\x07\xFF", 3)},
       Bytes{0, 7, 255}},
      {std::string("AB"), kRegBinary, {ValueType::kBinary, "AB"}, Bytes{'A', 'B'}},
      {-2, kRegDword, {ValueType::kNumber, std::string("\xFE\xFF\xFF\xFF", 4)}, -2},
      {std::string(" 17 "), kRegDword, {ValueType::kNumber, std::string("\x11\0\0\0", 4)}, 17},
      {std::string("a\0b", 3),
       kRegMultiSz,
       {ValueType::kMultiString, std::string("a\0b\0\0", 5)},
       std::string("a\0b", 3)},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string name = "V" + std::to_string(index++);
    EXPECT_TRUE(registry_.SetRegistryValue(name, c.value, c.dtype)) << name;
    EXPECT_EQ(Stored(name), c.stored) << name;
    EXPECT_EQ(registry_.GetRegistryValue(name), c.read) << name;
  }
}

TEST_F(RegistryRoutinesTest, SetRegistryValueRefusesWhatItCannotWriteAndKeepsTheOldValue) {
  ASSERT_EQ(registry_.CreateKey(), "0");
  ASSERT_TRUE(registry_.SetRegistryValue("COM", std::string("COM1"), kRegSz));
  EXPECT_FALSE(registry_.SetRegistryValue("COM", std::string("COM2"), 5));
  EXPECT_FALSE(registry_.SetRegistryValue("COM", std::string("COM2"), 11));
  EXPECT_FALSE(registry_.SetRegistryValue("COM", std::string("two"), kRegDword));
  EXPECT_FALSE(registry_.SetRegistryValue("COM", std::string("99999999999"), kRegDword));
  EXPECT_FALSE(registry_.SetRegistryValue("COM", 2, kRegBinary));
  EXPECT_FALSE(registry_.SetRegistryValue(std::string("CO\0M", 4), std::string("x"), kRegSz));
  EXPECT_EQ(Stored("COM"), platform::StringValue("COM1"));

  registry_.SetSubkey("NoSuchSection");
  EXPECT_FALSE(registry_.SetRegistryValue("COM", std::string("COM2"), kRegSz));
  EXPECT_FALSE(registry_.KeyExists());
}

TEST_F(RegistryRoutinesTest, EnumRegistryValuesListsEachTypesText) {
  ::setenv("QVT_REGISTRY_FOLDER", "/srv/kcf", 1);
  Put("Text", ValueType::kString, std::string("COM1\0", 5));
  Put("NoData", ValueType::kString, "");
  Put("Expand", ValueType::kExpandString, std::string("%QVT_REGISTRY_FOLDER%\0tail\0", 27));
  Put("Binary", ValueType::kBinary, std::string("\x00\x0A\xFF", 3));
  Put("Number", ValueType::kNumber, std::string("\x07\0\0\0", 4));
  Put("Multi", ValueType::kMultiString, std::string("a\0b\0c\0\0", 7));
  Put("Foreign", static_cast<ValueType>(11), "12345678");
  const auto entry = [](const char* name, RegistryVariant data) {
    return CollectionEntry<NamedData>{name, NamedData{name, std::move(data)}};
  };
  const ValueCollection expected = {
      entry("Text", std::string("COM1")),
      entry("NoData", std::string()),
      entry("Expand", std::string("/srv/kcf")),
      entry("Binary", std::string("00 0A FF")),
      entry("Number", 7),
      entry("Multi", std::string("a,b,c")),
      entry("Foreign", RegistryVariant()),
  };
  EXPECT_EQ(registry_.EnumRegistryValues(platform::kHkeyLocalMachine, kSection.substr(19)),
            expected);
  EXPECT_TRUE(registry_.EnumRegistryValues(platform::kHkeyLocalMachine, "Nothing\\Here").empty());
}

TEST_F(RegistryRoutinesTest, EnumRegistryKeysWalksAKeyOrTheRootItself) {
  ASSERT_EQ(registry_.CreateKey(), "0");
  registry_.SetSubkey(std::string(keyboards::MailSubkey));
  ASSERT_EQ(registry_.CreateKey(), "0");
  EXPECT_EQ(registry_.EnumRegistryKeys(platform::kHkeyLocalMachine, ""),
            (KeyCollection{{"SYSTEM", "SYSTEM"}}));
  EXPECT_EQ(registry_.EnumRegistryKeys(platform::kHkeyLocalMachine, keyboards::SettingsKey),
            (KeyCollection{{"QUORVANT_KEYB", "QUORVANT_KEYB"},
                           {"QUORVANT_KEYB128", "QUORVANT_KEYB128"}}));
  EXPECT_TRUE(registry_.EnumRegistryKeys(platform::kHkeyCurrentUser, "").empty());
  EXPECT_TRUE(registry_.EnumRegistryKeys(0, keyboards::SettingsKey).empty());
}

TEST_F(RegistryRoutinesTest, OtherRootsAreKeysOfTheirOwn) {
  registry_.SetHkey(platform::kHkeyCurrentUser);
  ASSERT_EQ(registry_.CreateKey(), "0");
  ASSERT_TRUE(registry_.SetRegistryValue("COM", std::string("COM4"), kRegSz));
  Bind(registry_);
  EXPECT_FALSE(registry_.KeyExists());
  EXPECT_EQ(registry_.GetRegistryValue("COM", std::string(" ")), RegistryVariant(std::string(" ")));
}

TEST_F(RegistryRoutinesTest, DeleteValueAndDeleteKeyGiveTheRegistrysCodes) {
  ASSERT_EQ(registry_.CreateKey(), "0");
  ASSERT_TRUE(registry_.SetRegistryValue("FNAME", std::string("a.kcf"), kRegSz));
  EXPECT_EQ(registry_.DeleteValue("fname"), 0);
  EXPECT_EQ(registry_.DeleteValue("FNAME"), 2);

  registry_.SetKeyRoot("SYSTEM\\CurrentControlSet\\Services");
  EXPECT_EQ(registry_.DeleteKey("QVTDRAVOST"), 5);
  EXPECT_EQ(registry_.DeleteKey("QVTDRAVOST\\QUORVANT_KEYB128"), 0);
  EXPECT_EQ(registry_.DeleteKey("QVTDRAVOST\\QUORVANT_KEYB128"), 2);
  registry_.SetHkey(0);
  EXPECT_EQ(registry_.DeleteKey("QVTDRAVOST"), 6);
}

TEST_F(RegistryRoutinesTest, TrimNullCutsItsArgumentToo) {
  std::string item("ab\0cd", 5);
  EXPECT_EQ(RegistryRoutines::TrimNull(item), "ab");
  EXPECT_EQ(item, "ab");
  std::string whole = "abcd";
  EXPECT_EQ(RegistryRoutines::TrimNull(whole), "abcd");
  EXPECT_EQ(whole, "abcd");
}

TEST_F(RegistryRoutinesTest, RemoteRegistriesAreNeverReached) {
  ASSERT_EQ(registry_.CreateKey(), "0");
  for (const char* computer : {"", "localhost", "till-2"}) {
    EXPECT_EQ(registry_.ReadRemoteRegistryValue(computer, platform::kHkeyLocalMachine, "COM"),
              RegistryVariant(std::string("Error!")));
    EXPECT_FALSE(registry_.WriteRemoteRegistryValue(computer, platform::kHkeyLocalMachine, "COM",
                                                    std::string("COM1"), kRegSz));
  }
  EXPECT_EQ(registry_.GetRegistryValue("COM"), RegistryVariant());
}

// The results a caller sees when the store cannot be used at all.
void ExpectFailureResults(RegistryRoutines& registry) {
  const RegistryVariant blank = std::string(" ");
  EXPECT_FALSE(registry.KeyExists());
  EXPECT_EQ(registry.CreateKey(), "");
  EXPECT_EQ(registry.GetRegistryValue("COM", blank), blank);
  EXPECT_FALSE(registry.SetRegistryValue("COM", std::string("COM1"), kRegSz));
  EXPECT_NE(registry.DeleteValue("COM"), 0);
  EXPECT_TRUE(registry.EnumRegistryKeys(platform::kHkeyLocalMachine, "").empty());
}

TEST_F(RegistryRoutinesTest, AFileThatIsNoStoreGivesTheFailureResultsAndIsKept) {
  std::ofstream(file_, std::ios::binary) << "SQLite format 2\n" << std::string(200, '\x01');
  const std::string before = ReadFile(file_);
  ExpectFailureResults(registry_);
  EXPECT_EQ(ReadFile(file_), before);
}

TEST_F(RegistryRoutinesTest, AFolderThatCannotBeMadeGivesTheFailureResults) {
  std::ofstream(scratch_.Path() / "plain") << "a file, not a folder";
  RegistryRoutines registry(scratch_.Path() / "plain" / "sub" / "settings.db");
  Bind(registry);
  ExpectFailureResults(registry);
}

// A store that another program keeps to itself gives the default to GetRegistryValue, as a missing
// value does, but ReadRegistryValue tells the two apart.
TEST_F(RegistryRoutinesTest, ReadRegistryValueTellsAStoreThatCannotBeReadFromAMissingValue) {
  const fs::path file = scratch_.Path() / "held.db";
  {
    RegistryRoutines writer(file);
    Bind(writer);
    ASSERT_EQ(writer.CreateKey(), "0");
    ASSERT_TRUE(writer.SetRegistryValue("COM", std::string("COM3"), kRegSz));
    EXPECT_EQ(writer.ReadRegistryValue("PROG", std::string(" ")),
              RegistryVariant(std::string(" ")));
  }
  quorvant::testing::StoreHolder holder(
      file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings_keys;");
  ASSERT_TRUE(holder.Holds());
  RegistryRoutines registry(file);
  Bind(registry);
  EXPECT_EQ(registry.ReadRegistryValue("COM", std::string(" ")), std::nullopt);
  EXPECT_EQ(registry.GetRegistryValue("COM", std::string(" ")), RegistryVariant(std::string(" ")));
  holder.Release();
  EXPECT_EQ(registry.ReadRegistryValue("COM", std::string(" ")),
            RegistryVariant(std::string("COM3")));
}

TEST_F(RegistryRoutinesTest, AUserWithoutWriteRightsChangesNothing) {
  {
    RegistryRoutines owner(file_);
    Bind(owner);
    ASSERT_EQ(owner.CreateKey(), "0");
    ASSERT_TRUE(owner.SetRegistryValue("COM", std::string("COM1"), kRegSz));
  }
  ::chmod(file_.c_str(), 0444);
  ::chmod(scratch_.Path().c_str(), 0555);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
          std::_Exit(2);
        }
        RegistryRoutines registry(file_);
        Bind(registry);
        const bool refused = !registry.SetRegistryValue("COM", std::string("COM5"), kRegSz) &&
                             registry.CreateKey("Other") == "" && registry.DeleteValue("COM") != 0;
        // Only writes are lost: what is stored is read.
        const bool read = registry.KeyExists() &&
                          registry.GetRegistryValue("COM") == RegistryVariant(std::string("COM1"));
        std::_Exit(refused && read ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(scratch_.Path().c_str(), 0755);
  EXPECT_EQ(registry_.GetRegistryValue("COM"), RegistryVariant(std::string("COM1")));
}

}  // namespace
}  // namespace velmora
