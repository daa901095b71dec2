#include "config/model_chooser/dialog1.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace velmora {
namespace {

// Shows the chooser modally, as the start-up does, clicks the option (none for -1), then OK.
uint8_t Choose(int option) {
  ModuleState state;
  Dialog1 dialog(state);
  QTimer::singleShot(0, &dialog, [&] {
    auto* ok = dialog.findChild<QPushButton*>("OKButton");
    EXPECT_EQ(dialog.focusWidget(), ok);
    if (option >= 0) {
      QTest::mouseClick(dialog.findChild<QRadioButton*>(QString("Option1_%1").arg(option)),
                        Qt::LeftButton);
    }
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  return state.KeyboardType;
}

TEST(Dialog1, OkLeavesTheChosenModelAndTheOrindaWhenNoneIsChosen) {
  EXPECT_EQ(Choose(0), kRmx128);
  EXPECT_EQ(Choose(1), kRmx98);
  EXPECT_EQ(Choose(2), kRmx30);
  EXPECT_EQ(Choose(3), kOrinda450);
  EXPECT_EQ(Choose(-1), kOrinda450);
}

}  // namespace
}  // namespace velmora
