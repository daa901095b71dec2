// The load step: the command line, the models' settings, the key maps and the ports.
#include <QPushButton>

#include "service/dravost/tests/service_fixture.h"

namespace dravost::testing {
namespace {

using Calls = std::vector<std::string>;
using Boxes = std::vector<std::string>;

class ServiceLoadTest : public ServiceFixture {};

TEST_F(ServiceLoadTest, CommandLineSwitchesActAndEndTheProgramBeforeAnySetting) {
  const struct {
    std::string arguments;
    bool result;  // of install or uninstall
    int exit_code;
    Calls calls;
    Boxes boxes;
  } cases[] = {
      {"-install", true, 0, {"install", "start"}, {"Keyboard Service Installed Successfully"}},
      {"-install", false, 1, {"install"}, {"Keyboard Service Failed to Installed"}},
      {"-uninstall", true, 0, {"uninstall"}, {"Keyboard Service Uninstalled Successfully"}},
      {"-uninstall", false, 1, {"uninstall"}, {"Keyboard Service Failed to Uninstalled"}},
      {"-stop", true, 0, {"stop"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    platform::FakeServiceControl control(store_file_, keyboards::ServiceKeyPath());
    platform::ScriptedMessageBox boxes;
    control.SetInstallResult(c.result);
    control.SetUninstallResult(c.result);
    ServiceCore core(ServiceParts{control, boxes, ports_, dispatch_, keys_, protection_});
    EXPECT_EQ(core.Load(c.arguments), c.exit_code);
    EXPECT_EQ(control.Calls(), c.calls);
    EXPECT_EQ(boxes.Shown(), c.boxes);
    EXPECT_EQ(control.DisplayName(), "Quorvant Serial Keyboard Service v3.00");
    EXPECT_EQ(control.ServiceName(), "QVTDRAVOST");
  }
  // No setting was read or written, no port opened.
  EXPECT_EQ(Get(keyboards::kModels[0].section, keyboards::kFnameValue), "(none)");
  EXPECT_EQ(com1_.SentUntilNow(), "");
}

TEST_F(ServiceLoadTest, FirstStartWritesABlankKeyMapAndPortZeroForEveryModel) {
  for (const char* other : {"-INSTALL", "-start", "-install "}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(Start(other), std::nullopt);
    EXPECT_EQ(control_.Calls().back(), "start");
    EXPECT_TRUE(control_.StartAnswer());
  }
  for (const keyboards::ModelFacts& model : keyboards::kModels) {
    EXPECT_EQ(Get(model.section, keyboards::kFnameValue), " ");
    EXPECT_EQ(Get(model.section, keyboards::kComValue), "0");
  }
  for (int model = 1; model <= keyboards::kModelCount; ++model) {
    EXPECT_FALSE(ports_.ModelEnabled(model));
  }
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(Timer1().IsActive());
  EXPECT_EQ(Timer1().Interval(), 1);
  EXPECT_FALSE(Timer("timMinutes").isActive());
}

TEST_F(ServiceLoadTest, NothingIsWrittenWhenOneKeyMapIsNamed) {
  Set(keyboards::kModels[2].section, keyboards::kFnameValue, "   ");
  StartCore();
  EXPECT_EQ(Get(keyboards::kModels[0].section, keyboards::kFnameValue), "(none)");
  EXPECT_EQ(Get(keyboards::kModels[2].section, keyboards::kComValue), "(none)");
  EXPECT_FALSE(ports_.ModelEnabled(kRmx30));
}

TEST_F(ServiceLoadTest, TheLastDigitOfComNamesThePortAndTheKeyboardIsGreeted) {
  com1_.Link(2);
  ConfigureModel(kRmx98, "COM12", "Key F5");
  StartCore();
  EXPECT_EQ(ports_.PortOfModel(kRmx98), 2);
  EXPECT_TRUE(ports_.PortOpen(2));
  EXPECT_EQ(ports_.LastPort(), 2);
  EXPECT_EQ(dispatch_.MapOf(kRmx98)[12], "Key F5");
  EXPECT_EQ(com1_.Receive(38), Lines("RMX - Keyboard", "Initialized"));
  // The polling timer turns a key frame into its keystroke and the echo.
  com1_.Send(
      "\x02"
      "12\x03");
  EXPECT_TRUE(RunUntil([this] { return !keys_.Events().empty(); }));
  EXPECT_EQ(com1_.Receive(38), Lines("Key F5", "KEY -12"));
}

TEST_F(ServiceLoadTest, GarbageSettingsAndAMissingKeyMapKeepTheServiceRunning) {
  Set(keyboards::kModels[0].section, keyboards::kComValue, "COMx");
  Set(keyboards::kModels[0].section, keyboards::kFnameValue,
      folder_.filePath("missing.kcf").toStdString());
  Set(keyboards::kModels[1].section, keyboards::kComValue, "");
  Set(keyboards::kModels[1].section, keyboards::kFnameValue, std::string(5000, 'k'));
  Set(keyboards::MailSubkey, keyboards::kDelayValue, "abc");
  Set(keyboards::MailSubkey, keyboards::kSoundValue, "999");
  EXPECT_EQ(StartCore(), std::nullopt);
  EXPECT_TRUE(ports_.ModelEnabled(kRmx128));
  EXPECT_TRUE(ports_.ModelEnabled(kRmx98));
  EXPECT_EQ(boxes_.Shown(), (Boxes{"Error Open COM0", "Error Open COM0"}));
  EXPECT_EQ(core_->Mail().MailSound, 0);
  EXPECT_EQ(core_->Mail().MailDelay, "abc");
  // Nothing was overwritten.
  EXPECT_EQ(Get(keyboards::kModels[0].section, keyboards::kComValue), "COMx");
  EXPECT_EQ(Get(keyboards::kModels[1].section, keyboards::kFnameValue), std::string(5000, 'k'));
}

TEST_F(ServiceLoadTest, ReloadReadsPortsAndKeyMapsWithoutReopeningPorts) {
  ConfigureModel(kRmx128, "COM1", "old");
  Start();
  EXPECT_EQ(com1_.Receive(38), Lines("RMX - Keyboard", "Initialized"));
  ConfigureModel(kRmx128, "COM1", "new");
  ConfigureModel(kOrinda450, "COM4");
  window_->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(dispatch_.MapOf(kRmx128)[5], "new");
  EXPECT_TRUE(ports_.ModelEnabled(kOrinda450));
  EXPECT_EQ(ports_.PortOfModel(kOrinda450), 4);
  EXPECT_FALSE(ports_.PortOpen(4));
  EXPECT_EQ(control_.Calls(), (Calls{"start", "install"}));
  EXPECT_EQ(com1_.SentUntilNow(), "");
  EXPECT_TRUE(boxes_.Shown().empty());
}

}  // namespace
}  // namespace dravost::testing
