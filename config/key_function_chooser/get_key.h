// GetKey, the key-function chooser ("Select Key Functionallity ").
//
// It has three rows, Character, Key and Executable, of which one is active. OK makes the active
// row's input the entry and leaves it in KeyChoice; closing it otherwise leaves "". The row chosen
// last (ChoiceMode) is the row of the next showing; everything else starts empty each time.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "config/module_state/module_state.h"
#include "platform/file_dialog/file_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class GetKey : public QDialog {
  Q_OBJECT

 public:
  // The browse button asks COMMON_DIALOG for the program.
  GetKey(ModuleState& state, platform::FileDialog& common_dialog, QWidget* parent = nullptr);

 protected:
  // No key closes the chooser: closing it without OK would empty the key it was opened for.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Option1_Click();
  void Command1_Click();
  void Command2_Click();

  ModuleState& state_;
  platform::FileDialog& CommonDialog1;
  // The file name the file dialog gave last in this showing, which it shows again.
  QString common_dialog_file_name_;

  std::array<QRadioButton*, 3> Option1;
  std::array<QLabel*, 3> Label1;
  QLineEdit* Text1;
  QComboBox* Combo1;
  QCheckBox* Check1;
  QLineEdit* Text2;
  QPushButton* Command2;
  QPushButton* Command1;
};

}  // namespace velmora
