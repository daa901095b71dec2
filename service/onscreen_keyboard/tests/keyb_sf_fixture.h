// The on-screen keyboard shown on Qt's platform of the test, with the mouse presses a user gives
// its keys and its background.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "service/onscreen_keyboard/keyb_sf.h"

namespace dravost::testing {

inline void ShowKeyboard(KeybSf& keyboard) {
  keyboard.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&keyboard));
}

// Presses and releases a mouse button on the key of the index.
inline void PressKey(KeybSf& keyboard, int index, Qt::MouseButton button = Qt::LeftButton) {
  kxButtons_H* key = keyboard.kxButtons_H1(index);
  QTest::mouseClick(key, button, {}, key->rect().center());
}

// The same on the window between the keys: right of Esc, left of the F1 key.
inline void PressBetweenKeys(KeybSf& keyboard) {
  const QRect esc = keyboard.kxButtons_H1(0)->geometry();
  const QRect f1 = keyboard.kxButtons_H1(13)->geometry();
  const QPoint between((esc.right() + f1.left()) / 2, f1.center().y());
  ASSERT_EQ(keyboard.childAt(between), nullptr);
  QTest::mouseClick(&keyboard, Qt::LeftButton, {}, between);
}

}  // namespace dravost::testing
