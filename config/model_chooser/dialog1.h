// Dialog1, the keyboard-model chooser: four options in the frame "Keyboard Type" and "OK", which
// leaves the chosen model in the module state's KeyboardType. It is shown modally at start.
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
  std::array<QRadioButton*, 4> Option1;
  QPushButton* OKButton;
};

}  // namespace velmora
