#include "config/key_function_chooser/get_key.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "config/key_function_chooser/key_choice.h"
#include "keyboards/key_names/key_name_table.h"
#include "platform/codepage/codepage.h"

namespace velmora {

GetKey::GetKey(ModuleState& state, platform::FileDialog& common_dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state),
      CommonDialog1(common_dialog),
      Text1(new QLineEdit(this)),
      Combo1(new QComboBox(this)),
      Check1(new QCheckBox("Caps Lock", this)),
      Text2(new QLineEdit(this)),
      Command2(new QPushButton("...", this)),
      Command1(new QPushButton("OK", this)) {
  setObjectName("GetKey");
  setWindowTitle("Select Key Functionallity ");
  Text1->setObjectName("Text1");
  Combo1->setObjectName("Combo1");
  Check1->setObjectName("Check1");
  Text2->setObjectName("Text2");
  Command2->setObjectName("Command2");
  Command1->setObjectName("Command1");
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  // Enter in a box makes no entry: only a click on OK does.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  const char* const kRowNames[] = {"Character:", "Key:", "Executable:"};
  QWidget* const inputs[] = {Text1, Combo1, Text2};
  QFont bold = font();
  bold.setBold(true);
  for (std::size_t row = 0; row < Option1.size(); ++row) {
    Option1[row] = new QRadioButton(this);
    Option1[row]->setObjectName(QString("Option1_%1").arg(row));
    Label1[row] = new QLabel(kRowNames[row], this);
    Label1[row]->setObjectName(QString("Label1_%1").arg(row));
    Label1[row]->setFont(bold);
    const int grid_row = static_cast<int>(row);
    layout->addWidget(Option1[row], grid_row, 0);
    layout->addWidget(Label1[row], grid_row, 1);
    layout->addWidget(inputs[row], grid_row, 2);
    connect(Option1[row], &QRadioButton::toggled, this, [this](bool on) {
      if (on) {
        Option1_Click();
      }
    });
  }
  layout->addWidget(Check1, kKeyRow, 3);
  layout->addWidget(Command2, kExecutableRow, 3);
  layout->addWidget(Command1, 3, 3);
  connect(Command1, &QPushButton::clicked, this, &GetKey::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &GetKey::Command2_Click);

  // Opening: the row chosen last, the key names, and no entry yet.
  Option1[std::min<std::size_t>(state_.ChoiceMode, kExecutableRow)]->setChecked(true);
  const auto names = keyboards::KeyNameTable();
  // The last name, "Ctrl+Alt+Del", only the service knows.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    Combo1->addItem(platform::FromAnsi(names[i].name));
  }
  Combo1->setCurrentIndex(-1);
  state_.KeyChoice.clear();
}

void GetKey::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void GetKey::Option1_Click() {
  ChoiceRow row = kExecutableRow;
  if (Option1[kCharacterRow]->isChecked()) {
    row = kCharacterRow;
  } else if (Option1[kKeyRow]->isChecked()) {
    row = kKeyRow;
  }
  state_.ChoiceMode = row;
  Text1->setEnabled(row == kCharacterRow);
  Combo1->setEnabled(row == kKeyRow);
  Text2->setEnabled(row == kExecutableRow);
  Command2->setEnabled(row == kExecutableRow);
  QWidget* const inputs[] = {Text1, Combo1, Text2};
  inputs[row]->setFocus();
}

void GetKey::Command1_Click() {
  const auto row = static_cast<ChoiceRow>(state_.ChoiceMode);
  state_.KeyChoice =
      KeyChoiceText(row, platform::ToAnsi(Text1->text()), platform::ToAnsi(Combo1->currentText()),
                    Check1->isChecked(), platform::ToAnsi(Text2->text()));
  accept();
}

void GetKey::Command2_Click() {
  const std::optional<QString> chosen =
      CommonDialog1.Show(platform::FileDialogKind::kOpen, {common_dialog_file_name_, {}, 1, {}});
  // A cancelled browse leaves the box as it was.
  if (chosen) {
    common_dialog_file_name_ = *chosen;
    Text2->setText(*chosen);
  }
}

}  // namespace velmora
