#include "config/model_chooser/dialog1.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

Dialog1::Dialog1(ModuleState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      Frame1(new QGroupBox("Keyboard Type", this)),
      OKButton(new QPushButton("OK", this)) {
  setObjectName("Dialog1");
  setWindowTitle("Dialog Caption");
  Frame1->setObjectName("Frame1");
  OKButton->setObjectName("OKButton");

  // OK comes first in the tab order, so it has the focus; no option is chosen at first.
  auto* options = new QVBoxLayout(Frame1);
  for (std::size_t i = 0; i < Option1.size(); ++i) {
    const std::string_view name = keyboards::kModels[i].name;
    Option1[i] = new QRadioButton(QString::fromUtf8(name.data(), name.size()), Frame1);
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
    options->addWidget(Option1[i]);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  layout->addLayout(buttons);
  setTabOrder(OKButton, Option1[0]);
  OKButton->setDefault(true);
  OKButton->setFocus();

  connect(OKButton, &QPushButton::clicked, this, &Dialog1::OKButton_Click);
}

void Dialog1::OKButton_Click() {
  // The Orinda 450 when nothing was chosen.
  state_.KeyboardType = kOrinda450;
  for (std::size_t i = 0; i < Option1.size(); ++i) {
    if (Option1[i]->isChecked()) {
      state_.KeyboardType = static_cast<uint8_t>(i);
      break;
    }
  }
  accept();
}

}  // namespace velmora
