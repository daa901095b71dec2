// The keyboard service with its settings store held by another program: a store that another
// program is writing to is read all the same, and one that another program keeps to itself is
// written over neither at the start nor at the stop.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "keyboards/frames/display_line_frame.h"
#include "keyboards/key_map_file/key_map_file.h"
#include "keyboards/models/keyboard_models.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/data_protection/data_protection.h"
#include "platform/service_manager/service_settings.h"
#include "service/dravost/tests/end_to_end/dravost_program.h"
#include "testing/pty_port.h"
#include "testing/store_holder.h"

namespace dravost::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kKeptToItself[] =
    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings_keys;";
constexpr char kUnreadLog[] = "dravost: the settings store cannot be read";

class HeldStoreTest : public ::testing::Test {
 protected:
  // An RMX-128 on COM1 with its key map, and the five mail settings.
  void StoreSettings(DravostProgram& program) {
    const std::string key_map = program.Folder().toStdString() + "/keys.kcf";
    std::array<std::string, keyboards::kKeyMapFileKeys> entries;
    entries.fill("x");
    ASSERT_TRUE(keyboards::WriteKeyMapFile(key_map, entries));
    stored_ = {
        {keyboards::kModels[0].section, keyboards::kComValue, "COM1"},
        {keyboards::kModels[0].section, keyboards::kFnameValue, key_map},
        {keyboards::MailSubkey, keyboards::kServerValue, "127.0.0.1"},
        {keyboards::MailSubkey, keyboards::kUserValue, "alice"},
        {keyboards::MailSubkey, keyboards::kPasswordValue, "secret"},
        {keyboards::MailSubkey, keyboards::kDelayValue, "7"},
        {keyboards::MailSubkey, keyboards::kSoundValue, "1"},
    };
    platform::ServiceSettings settings(program.SettingsFile(), keyboards::ServiceKeyPath());
    for (const auto& [section, name, value] : stored_) {
      settings.Save(std::string(section), std::string(name), value);
    }
    program.Environment().insert("QUORVANT_KEYBOARD", "recorder");
    program.Environment().insert("QT_QPA_PLATFORM", "offscreen");
  }

  // Every stored setting holds its value (the password, which the service saves protected, as
  // text), and the other models got nothing.
  void ExpectSettingsAsStored(DravostProgram& program) {
    platform::ServiceSettings settings(program.SettingsFile(), keyboards::ServiceKeyPath());
    platform::DataProtection protection(
        platform::DataProtection::KeyFileBeside(program.SettingsFile()));
    for (const auto& [section, name, value] : stored_) {
      std::string text = settings.Get(std::string(section), std::string(name), "(none)");
      if (name == keyboards::kPasswordValue) {
        text = protection.Unprotect(text);
      }
      EXPECT_EQ(text, value) << section << " " << name;
    }
    for (std::size_t model = 1; model < keyboards::kModels.size(); ++model) {
      const std::string section(keyboards::kModels[model].section);
      EXPECT_EQ(settings.Get(section, std::string(keyboards::kFnameValue), "(none)"), "(none)");
      EXPECT_EQ(settings.Get(section, std::string(keyboards::kComValue), "(none)"), "(none)");
    }
  }

  quorvant::testing::PtyPort rmx_{1};
  std::vector<std::tuple<std::string_view, std::string_view, std::string>> stored_;
};

TEST_F(HeldStoreTest, AStoreThatAnotherProgramWritesToIsReadAtTheStart) {
  DravostProgram program(rmx_.PortDir());
  StoreSettings(program);
  quorvant::testing::StoreHolder writer(program.SettingsFile(), "BEGIN IMMEDIATE");
  ASSERT_TRUE(writer.Holds());
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(rmx_.Receive(38, 10s), *keyboards::DisplayLineFrame(0, "RMX - Keyboard") +
                                       *keyboards::DisplayLineFrame(1, "Initialized"))
      << program.Log();
  writer.Release();
  program.Terminate();
  EXPECT_EQ(program.WaitForEnd(), 0) << program.Log();
  EXPECT_EQ(program.Log().find(kUnreadLog), std::string::npos) << program.Log();
  ExpectSettingsAsStored(program);
}

// The other program lets go just after the keyboards' settings were read, when the first start's
// settings would be written, or once the service runs, before it stops and saves the mail
// settings.
TEST_F(HeldStoreTest, AStoreThatCannotBeReadIsNotWrittenOverAtTheStartNorAtTheStop) {
  for (const char* released_after : {kUnreadLog, "message box: Stop Service? (answered No)"}) {
    SCOPED_TRACE(released_after);
    DravostProgram program(rmx_.PortDir());
    StoreSettings(program);
    quorvant::testing::StoreHolder holder(program.SettingsFile(), kKeptToItself);
    ASSERT_TRUE(holder.Holds());
    ASSERT_TRUE(program.Start());
    // The answered box shows that the start-up is over and the service runs.
    program.Command("answer No");
    program.Command("click Command1");
    ASSERT_TRUE(program.WaitForLog(released_after, 20s)) << program.Log();
    holder.Release();
    ASSERT_TRUE(program.WaitForLog("message box: Stop Service? (answered No)")) << program.Log();
    program.Terminate();
    EXPECT_EQ(program.WaitForEnd(), 0) << program.Log();
    const std::string log = program.Log();
    const std::size_t logged = log.find(kUnreadLog);
    ASSERT_NE(logged, std::string::npos) << log;
    EXPECT_EQ(log.find(kUnreadLog, logged + 1), std::string::npos) << "logged once: " << log;
    EXPECT_NE(log.find("database is locked", logged), std::string::npos) << log;
    ExpectSettingsAsStored(program);
  }
}

}  // namespace
}  // namespace dravost::testing
