#include "config/key_function_chooser/get_key.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "config/key_function_chooser/key_choice.h"
#include "platform/file_dialog/testing/scripted_file_dialog.h"

namespace velmora {
namespace {

class GetKeyTest : public ::testing::Test {
 protected:
  template <typename Control>
  static Control& Find(GetKey& dialog, const char* name) {
    return *dialog.findChild<Control*>(name);
  }

  ModuleState state_;
  platform::ScriptedFileDialog files_;
};

TEST_F(GetKeyTest, OffersTheKeyNamesButTheServicesOwn) {
  GetKey dialog(state_, files_);
  auto& combo = Find<QComboBox>(dialog, "Combo1");
  ASSERT_EQ(combo.count(), 203);
  EXPECT_EQ(combo.itemText(0), "Key F1");
  EXPECT_EQ(combo.itemText(202), "DIVISION(/)");
  EXPECT_EQ(combo.findText("Ctrl+Alt+Del"), -1);
  EXPECT_EQ(combo.currentText(), "");
}

TEST_F(GetKeyTest, OkTakesTheActiveRowAndTheRowComesBackNextTime) {
  state_.KeyChoice = "old";
  {
    GetKey dialog(state_, files_);
    dialog.show();
    EXPECT_EQ(state_.KeyChoice, "");
    EXPECT_TRUE(Find<QLineEdit>(dialog, "Text1").isEnabled()) << "the Character row at first";
    QTest::mouseClick(&Find<QRadioButton>(dialog, "Option1_1"), Qt::LeftButton);
    EXPECT_FALSE(Find<QLineEdit>(dialog, "Text1").isEnabled());
    EXPECT_TRUE(Find<QComboBox>(dialog, "Combo1").isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dialog, "Command2").isEnabled());
    Find<QComboBox>(dialog, "Combo1").setCurrentText("Key F5");
    QTest::mouseClick(&Find<QCheckBox>(dialog, "Check1"), Qt::LeftButton);
    QTest::mouseClick(&Find<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(state_.KeyChoice, "CAPKey F5");
  EXPECT_EQ(state_.ChoiceMode, kKeyRow);

  GetKey dialog(state_, files_);
  EXPECT_TRUE(Find<QRadioButton>(dialog, "Option1_1").isChecked());
  EXPECT_FALSE(Find<QCheckBox>(dialog, "Check1").isChecked());
  EXPECT_EQ(dialog.focusWidget(), &Find<QComboBox>(dialog, "Combo1"));
}

// Closing without OK makes no entry, whatever was typed; Escape does not close it.
TEST_F(GetKeyTest, TheCloseBoxLeavesTheEmptyEntry) {
  GetKey dialog(state_, files_);
  dialog.show();
  QTest::keyClicks(&Find<QLineEdit>(dialog, "Text1"), "abc");
  QTest::keyClick(&Find<QLineEdit>(dialog, "Text1"), Qt::Key_Escape);
  QTest::keyClick(&Find<QLineEdit>(dialog, "Text1"), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  dialog.close();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(state_.KeyChoice, "");
}

TEST_F(GetKeyTest, BrowseTakesTheChosenProgramAndACancelChangesNothing) {
  state_.ChoiceMode = kExecutableRow;
  GetKey dialog(state_, files_);
  dialog.show();
  auto& path = Find<QLineEdit>(dialog, "Text2");
  auto& browse = Find<QPushButton>(dialog, "Command2");
  QTest::keyClicks(&path, "/usr/bin/typed");
  QTest::mouseClick(&browse, Qt::LeftButton);
  EXPECT_EQ(path.text(), "/usr/bin/typed") << "cancelled";
  files_.ScriptAnswer("/opt/till/run me");
  QTest::mouseClick(&browse, Qt::LeftButton);
  EXPECT_EQ(path.text(), "/opt/till/run me");
  QTest::mouseClick(&browse, Qt::LeftButton);
  EXPECT_EQ(path.text(), "/opt/till/run me") << "cancelled again";
  ASSERT_EQ(files_.Shown().size(), 3u);
  EXPECT_EQ(files_.Shown()[0].kind, platform::FileDialogKind::kOpen);
  EXPECT_EQ(files_.Shown()[0].settings.filter, "");
  EXPECT_EQ(files_.Shown()[2].settings.file_name, "/opt/till/run me");

  QTest::mouseClick(&Find<QPushButton>(dialog, "Command1"), Qt::LeftButton);
  EXPECT_EQ(state_.KeyChoice, "RUN/opt/till/run me");
}

}  // namespace
}  // namespace velmora
