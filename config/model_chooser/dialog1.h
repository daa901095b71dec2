// Dialog1, the keyboard-model chooser: one option per model in the frame "Keyboard Type", and "OK",
// which leaves the chosen model in the module state's KeyboardType. It is shown modally at start.
#pragma once

#include <QDialog>
#include <array>

#include "config/module_state/module_state.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velmora {

class Dialog1 : public QDialog {
  Q_OBJECT

 public:
  explicit Dialog1(ModuleState& state, QWidget* parent = nullptr);

 private:
  void OKButton_Click();

  ModuleState& state_;
  QGroupBox* Frame1;
  // In the table's order, so that an option's index is Velmora's number of its model.
  std::array<QRadioButton*, keyboards::kModels.size()> Option1;
  QPushButton* OKButton;
};

}  // namespace velmora
