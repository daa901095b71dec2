#include "platform/service_manager/service_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/service_manager/fake_service_control.h"
#include "testing/scratch_folder.h"
#include "testing/store_holder.h"

namespace platform {
namespace {

// The service's key that the tests hand the settings operations.
constexpr const char* kServiceKey =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\SAMPLE";

// The settings operations keep string values in the sections below the key they are given, where
// another program reads and writes the same values directly.
TEST(ServiceSettings, RoundTripThroughTheSettingsStore) {
  quorvant::testing::ScratchFolder folder;
  FakeServiceControl control(folder.Path() / "settings.db", kServiceKey);
  control.SetServiceName("SAMPLE");
  control.SaveSetting("MAIL", "SERVER", "pop.example.org");
  control.SaveSetting("MODEL1", "FNAME", "");
  control.SaveSetting("MODEL1", "COM", "COM3");
  control.SaveSetting("MODEL1", "COM", "COM4");

  EXPECT_EQ(control.GetSetting("MAIL", "SERVER", "x"), "pop.example.org");
  EXPECT_EQ(control.GetSetting("mail", "SERVER", "x"), "pop.example.org");
  EXPECT_EQ(control.GetSetting("MODEL1", "FNAME", "x"), "") << "empty is a value";
  EXPECT_EQ(control.GetSetting("MODEL1", "COM", "0"), "COM4");
  EXPECT_EQ(control.GetSetting("MODEL1", "PROG", "0"), "0");
  EXPECT_EQ(control.GetSetting("MODEL2", "COM", "0"), "0");

  SettingsStore store(folder.Path() / "settings.db");
  SettingsValue value;
  ASSERT_EQ(store.GetValue(std::string(kServiceKey) + "\\MAIL", "SERVER", value),
            SettingsStatus::kOk);
  EXPECT_EQ(value, StringValue("pop.example.org"));

  ASSERT_EQ(store.SetValue(std::string(kServiceKey) + "\\MAIL", "DELAY",
                           SettingsValue{ValueType::kNumber, std::string("\x05\0\0\0", 4)}),
            SettingsStatus::kOk);
  EXPECT_EQ(control.GetSetting("MAIL", "DELAY", "2"), "2") << "not a string value";
}

TEST(ServiceSettings, SectionsStayBelowTheServicesKey) {
  quorvant::testing::ScratchFolder folder;
  ServiceSettings settings(folder.Path() / "settings.db", kServiceKey);
  for (const char* section : {"", "MAIL\\..", "..\\OTHER"}) {
    settings.Save(section, "SERVER", "elsewhere");
    EXPECT_EQ(settings.Get(section, "SERVER", "default"), "default") << section;
  }
  std::vector<std::string> keys;
  SettingsStore store(folder.Path() / "settings.db");
  EXPECT_NE(store.EnumKeys(kServiceKey, keys), SettingsStatus::kOk);
}

TEST(ServiceSettings, UnusableStoreGivesDefaultsAndNoCrash) {
  quorvant::testing::ScratchFolder folder;
  std::filesystem::path not_a_folder = folder.Path() / "file";
  std::ofstream(not_a_folder) << "x";
  ServiceSettings settings(not_a_folder / "settings.db", kServiceKey);
  settings.Save("MAIL", "SERVER", "lost");
  EXPECT_EQ(settings.Get("MAIL", "SERVER", "default"), "default");
}

// Read tells a store that cannot be read from a missing value, with the store's reason, where Get
// gives the default to the callers that want one. A store that another program writes to is read.
TEST(ServiceSettings, AStoreThatCannotBeReadIsToldFromAMissingValue) {
  quorvant::testing::ScratchFolder folder;
  const std::filesystem::path file = folder.Path() / "settings.db";
  std::string failure;
  {
    ServiceSettings settings(file, kServiceKey);
    settings.Save("MAIL", "SERVER", "pop.example.org");
    EXPECT_EQ(settings.Read("MAIL", "USER", "none", failure), "none");
    EXPECT_EQ(failure, "");
  }
  {
    quorvant::testing::StoreHolder writer(file, "BEGIN IMMEDIATE");
    ASSERT_TRUE(writer.Holds());
    ServiceSettings settings(file, kServiceKey);
    EXPECT_EQ(settings.Read("MAIL", "SERVER", "", failure), "pop.example.org");
  }
  quorvant::testing::StoreHolder holder(
      file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings_keys;");
  ASSERT_TRUE(holder.Holds());
  ServiceSettings settings(file, kServiceKey);
  EXPECT_EQ(settings.Read("MAIL", "SERVER", "", failure), std::nullopt);
  EXPECT_NE(failure.find("database is locked"), std::string::npos) << failure;
  EXPECT_EQ(settings.Get("MAIL", "SERVER", "default"), "default");
}

}  // namespace
}  // namespace platform
