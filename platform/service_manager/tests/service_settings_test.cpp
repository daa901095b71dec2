#include "platform/service_manager/service_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "keyboards/settings_layout/settings_layout.h"
#include "platform/service_manager/fake_service_control.h"
#include "testing/scratch_folder.h"
#include "testing/store_holder.h"

namespace platform {
namespace {

// The settings operations keep string values where the configuration program reads and writes
// the same sections directly.
TEST(ServiceSettings, RoundTripThroughTheSettingsStore) {
  quorvant::testing::ScratchFolder folder;
  FakeServiceControl control(folder.Path() / "settings.db");
  control.SetServiceName("QVTDRAVOST");
  control.SaveSetting("QUORVANT_KEYB", "SERVER", "pop.example.org");
  control.SaveSetting("QUORVANT_KEYB128", "FNAME", "");
  control.SaveSetting("QUORVANT_KEYB128", "COM", "COM3");
  control.SaveSetting("QUORVANT_KEYB128", "COM", "COM4");

  EXPECT_EQ(control.GetSetting("QUORVANT_KEYB", "SERVER", "x"), "pop.example.org");
  EXPECT_EQ(control.GetSetting("quorvant_keyb", "SERVER", "x"), "pop.example.org");
  EXPECT_EQ(control.GetSetting("QUORVANT_KEYB128", "FNAME", "x"), "") << "empty is a value";
  EXPECT_EQ(control.GetSetting("QUORVANT_KEYB128", "COM", "0"), "COM4");
  EXPECT_EQ(control.GetSetting("QUORVANT_KEYB128", "PROG", "0"), "0");
  EXPECT_EQ(control.GetSetting("QUORVANT_KEYB98", "COM", "0"), "0");

  SettingsStore store(folder.Path() / "settings.db");
  SettingsValue value;
  ASSERT_EQ(store.GetValue(keyboards::SectionKeyPath(keyboards::MailSubkey),
                           keyboards::kServerValue, value),
            SettingsStatus::kOk);
  EXPECT_EQ(value, StringValue("pop.example.org"));

  ASSERT_EQ(store.SetValue(keyboards::SectionKeyPath("QUORVANT_KEYB"), "DELAY",
                           SettingsValue{ValueType::kNumber, std::string("\x05\0\0\0", 4)}),
            SettingsStatus::kOk);
  EXPECT_EQ(control.GetSetting("QUORVANT_KEYB", "DELAY", "2"), "2") << "not a string value";
}

TEST(ServiceSettings, SectionsStayBelowTheServicesKey) {
  quorvant::testing::ScratchFolder folder;
  ServiceSettings settings(folder.Path() / "settings.db");
  for (const char* section : {"", "QUORVANT_KEYB\\..", "..\\OTHER"}) {
    settings.Save(section, "SERVER", "elsewhere");
    EXPECT_EQ(settings.Get(section, "SERVER", "default"), "default") << section;
  }
  std::vector<std::string> keys;
  SettingsStore store(folder.Path() / "settings.db");
  EXPECT_NE(store.EnumKeys(keyboards::SectionKeyPath(""), keys), SettingsStatus::kOk);
}

TEST(ServiceSettings, UnusableStoreGivesDefaultsAndNoCrash) {
  quorvant::testing::ScratchFolder folder;
  std::filesystem::path not_a_folder = folder.Path() / "file";
  std::ofstream(not_a_folder) << "x";
  ServiceSettings settings(not_a_folder / "settings.db");
  settings.Save("QUORVANT_KEYB", "SERVER", "lost");
  EXPECT_EQ(settings.Get("QUORVANT_KEYB", "SERVER", "default"), "default");
}

// Read tells a store that cannot be read from a missing value, with the store's reason, where Get
// gives the default to the callers that want one. A store that another program writes to is read.
TEST(ServiceSettings, AStoreThatCannotBeReadIsToldFromAMissingValue) {
  quorvant::testing::ScratchFolder folder;
  const std::filesystem::path file = folder.Path() / "settings.db";
  std::string failure;
  {
    ServiceSettings settings(file);
    settings.Save("QUORVANT_KEYB", "SERVER", "pop.example.org");
    EXPECT_EQ(settings.Read("QUORVANT_KEYB", "USER", "none", failure), "none");
    EXPECT_EQ(failure, "");
  }
  {
    quorvant::testing::StoreHolder writer(file, "BEGIN IMMEDIATE");
    ASSERT_TRUE(writer.Holds());
    ServiceSettings settings(file);
    EXPECT_EQ(settings.Read("QUORVANT_KEYB", "SERVER", "", failure), "pop.example.org");
  }
  quorvant::testing::StoreHolder holder(
      file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings_keys;");
  ASSERT_TRUE(holder.Holds());
  ServiceSettings settings(file);
  EXPECT_EQ(settings.Read("QUORVANT_KEYB", "SERVER", "", failure), std::nullopt);
  EXPECT_NE(failure.find("database is locked"), std::string::npos) << failure;
  EXPECT_EQ(settings.Get("QUORVANT_KEYB", "SERVER", "default"), "default");
}

}  // namespace
}  // namespace platform
