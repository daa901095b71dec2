// "-install", "-uninstall" and "-stop" of the real program, with systemctl replaced by a script
// that records its arguments; the unit it writes is checked by systemd where it is installed.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>

#include "service/dravost/tests/end_to_end/dravost_program.h"
#include "testing/systemd_verify.h"

namespace dravost::testing {
namespace {

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override { Systemctl(0); }

  // A systemctl that records its arguments and exits with CODE.
  void Systemctl(int code) {
    const std::string script = program_.Folder().toStdString() + "/systemctl";
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> \"" << calls_file_ << "\"\nexit " << code
                          << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    program_.Environment().insert("QUORVANT_SYSTEMCTL", QString::fromStdString(script));
  }

  std::string Calls() {
    std::ifstream file(calls_file_);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  DravostProgram program_;
  std::string calls_file_ = program_.Folder().toStdString() + "/calls";
  std::filesystem::path unit_ =
      program_.Folder().toStdString() + "/systemd/user/qvtdravost.service";
};

TEST_F(InstallTest, InstallWritesAndEnablesTheUnitAndUninstallRemovesIt) {
  ASSERT_EQ(program_.Run({"-install"}), 0) << program_.Log();
  EXPECT_NE(program_.Log().find("message box: Keyboard Service Installed Successfully"),
            std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(unit_));
  std::ifstream unit(unit_);
  const std::string text(std::istreambuf_iterator<char>(unit), {});
  EXPECT_NE(text.find("ExecStart=\"" + std::string(DRAVOST_PROGRAM) + "\""), std::string::npos)
      << text;
  EXPECT_NE(text.find("Description=Quorvant Serial Keyboard Service v3.00"), std::string::npos);
  if (std::optional<quorvant::testing::UnitVerdict> verdict =
          quorvant::testing::VerifyUserUnit(unit_)) {
    EXPECT_TRUE(verdict->accepted) << "systemd-analyze verify: " << verdict->said;
  }
  EXPECT_EQ(Calls(), "--user enable qvtdravost.service\n");
  // Nothing of the keyboards was touched.
  EXPECT_FALSE(std::filesystem::exists(program_.SettingsFile()));

  ASSERT_EQ(program_.Run({"-uninstall"}), 0) << program_.Log();
  EXPECT_NE(program_.Log().find("message box: Keyboard Service Uninstalled Successfully"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(unit_));

  ASSERT_EQ(program_.Run({"-stop"}), 0) << program_.Log();
  EXPECT_NE(Calls().find("--user --no-block stop qvtdravost.service\n"), std::string::npos);
}

TEST_F(InstallTest, AManagerThatRefusesLeavesNoUnitAndSaysSo) {
  Systemctl(1);
  EXPECT_EQ(program_.Run({"-install"}), 1);
  EXPECT_NE(program_.Log().find("message box: Keyboard Service Failed to Installed"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(unit_));
  EXPECT_EQ(program_.Run({"-uninstall"}), 1);
  EXPECT_NE(program_.Log().find("message box: Keyboard Service Failed to Uninstalled"),
            std::string::npos);
}

}  // namespace
}  // namespace dravost::testing
