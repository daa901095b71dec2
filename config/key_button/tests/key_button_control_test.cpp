#include "config/key_button/key_button_control.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

#include "platform/drawing/system_colors.h"

namespace velmora {
namespace {

struct Press {
  Qt::MouseButton button;
  Qt::KeyboardModifiers modifiers;
  int16_t expected_button;
  int16_t expected_shift;
  bool click;
};

TEST(KeyButtonControl, OneEventPerClickWithItsButtonAndKeys) {
  KeyButtonControl button(7);
  button.resize(40, 40);
  button.show();
  const Press presses[] = {
      {Qt::LeftButton, Qt::NoModifier, kLeftButton, 0, true},
      {Qt::LeftButton, Qt::ShiftModifier, kLeftButton, kShiftMask, true},
      {Qt::RightButton, Qt::ShiftModifier, kRightButton, kShiftMask, false},
      {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, kMiddleButton, kCtrlMask | kAltMask,
       false},
  };
  for (const Press& press : presses) {
    QSignalSpy mouse(&button, &KeyButtonControl::MouseButton);
    QSignalSpy clicks(&button, &KeyButtonControl::Click);
    QTest::mouseClick(&button, press.button, press.modifiers, QPoint(12, 30));
    ASSERT_EQ(mouse.count(), 1);
    EXPECT_EQ(mouse[0][0].value<int16_t>(), 7);
    EXPECT_EQ(mouse[0][1].value<int16_t>(), press.expected_button);
    EXPECT_EQ(mouse[0][2].value<int16_t>(), press.expected_shift);
    EXPECT_EQ(mouse[0][3].toFloat(), 12.0f);
    EXPECT_EQ(mouse[0][4].toFloat(), 30.0f);
    EXPECT_EQ(clicks.count(), press.click ? 1 : 0);
  }

  QSignalSpy mouse(&button, &KeyButtonControl::MouseButton);
  QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
  EXPECT_EQ(mouse.count(), 0) << "released away from the button is no click";

  QSignalSpy clicks(&button, &KeyButtonControl::Click);
  button.setFocus();
  QTest::keyClick(&button, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(mouse.count(), 0);
}

TEST(KeyButtonControl, BackColorIsReadAsSetAndPaintedAsItsColour) {
  KeyButtonControl button;
  button.resize(40, 30);
  EXPECT_EQ(button.BackColor(), kButtonFaceColor);
  const uint32_t colors[] = {65535, 0x00FF8000, 0x80000000u + platform::kColorInfoBk, 0};
  for (uint32_t color : colors) {
    button.SetBackColor(color);
    const uint32_t read = button.BackColor();
    button.SetBackColor(read);
    EXPECT_EQ(button.BackColor(), color);
    EXPECT_EQ(button.grab().toImage().pixel(20, 6), platform::TranslateColor(color)) << color;
  }
}

// On the accessibility bus a key button is a push button that tells its caption and tool tip, and
// its press action clicks it as the left mouse button does on its middle.
TEST(KeyButtonControl, TheAccessibilityBusSeesAPushButtonThatItCanPress) {
  KeyButtonControl button(7);
  button.resize(40, 30);
  button.SetCaption("RUN");
  button.setToolTip("RUNcalc.exe");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), "RUN");
  EXPECT_EQ(accessible->text(QAccessible::Description), "RUNcalc.exe");
  button.SetCaption("Key F5");
  EXPECT_EQ(accessible->text(QAccessible::Name), "Key F5");

  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  QSignalSpy mouse(&button, &KeyButtonControl::MouseButton);
  QSignalSpy clicks(&button, &KeyButtonControl::Click);
  actions->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(clicks.wait());
  EXPECT_EQ(clicks.count(), 1);
  ASSERT_EQ(mouse.count(), 1);
  EXPECT_EQ(mouse[0][0].value<int16_t>(), 7);
  EXPECT_EQ(mouse[0][1].value<int16_t>(), kLeftButton);
  EXPECT_EQ(mouse[0][2].value<int16_t>(), 0);
  EXPECT_EQ(mouse[0][3].toFloat(), 20.0f);
  EXPECT_EQ(mouse[0][4].toFloat(), 15.0f);
}

}  // namespace
}  // namespace velmora
