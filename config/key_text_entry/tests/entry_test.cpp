#include "config/key_text_entry/entry.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/codepage/codepage.h"

namespace velmora {
namespace {

// One step of the user's: a key pressed in the readable box, or a pick from the list.
struct Step {
  std::function<void(QLineEdit&, QListWidget&)> act;
};

Step Type(const char* text) {
  return {[text](QLineEdit& box, QListWidget&) { QTest::keyClicks(&box, text); }};
}
Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {[=](QLineEdit& box, QListWidget&) { QTest::keyClick(&box, key, modifiers); }};
}
Step Pick(int code) {
  return {[code](QLineEdit&, QListWidget& list) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(code)).center());
  }};
}

struct Case {
  const char* name;
  std::string opening;
  std::vector<Step> steps;
  std::string stored;
  QString shown;
};

TEST(Entry, KeysAndPicksEditTheTextAtTheCaret) {
  const Case cases[] = {
      {"letters into an empty key", "", {Type("abc")}, "abc", "abc"},
      {"a text with a control code opens readable", "A\rB", {}, "A\rB", "AH0DB"},
      {"a pick into an empty key", "", {Pick(0x0D)}, "\r", "H0D"},
      {"picking 00 changes nothing", "ab", {Pick(0)}, "ab", "ab"},
      {"Enter and Escape are characters",
       "",
       {Press(Qt::Key_Return), Press(Qt::Key_Escape)},
       "\r\x1B",
       "H0DH1B"},
      {"Ctrl with a letter", "", {Press(Qt::Key_A, Qt::ControlModifier)}, "\x01", "H01"},
      {"codes 128 to 255 show as themselves", "\xE9\x80", {}, "\xE9\x80", "\u00E9\u20AC"},
      {"typing goes after a text", "xy", {Type("z")}, "xyz", "xyz"},
      {"Backspace takes a control code whole",
       "A\rB",
       {Press(Qt::Key_Left), Press(Qt::Key_Backspace)},
       "AB",
       "AB"},
      {"Delete takes a control code whole",
       "A\rB",
       {Press(Qt::Key_Home), Press(Qt::Key_Right), Press(Qt::Key_Delete)},
       "AB",
       "AB"},
      {"the caret steps over a control code",
       "A\rB",
       {Press(Qt::Key_Home), Press(Qt::Key_Right), Press(Qt::Key_Right), Type("x")},
       "A\rxB",
       "AH0DxB"},
      {"a pick replaces the selection",
       "abc",
       {Press(Qt::Key_Home), Press(Qt::Key_Right, Qt::ShiftModifier), Pick(9)},
       "\tbc",
       "H09bc"},
      {"no 17th character",
       "",
       {Type("0123456789ABCDE"), Pick(0x1F), Type("x"), Pick(1)},
       "0123456789ABCDE\x1F",
       "0123456789ABCDEH1F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModuleState state;
    state.CurrentKey = 6;
    state.AsciiText[6] = c.opening;
    Entry entry(state);
    entry.show();
    auto& box = *entry.findChild<QLineEdit*>("Text2");
    auto& list = *entry.findChild<QListWidget*>("List1");
    for (const Step& step : c.steps) {
      step.act(box, list);
    }
    EXPECT_EQ(state.AsciiText[6], c.stored);
    EXPECT_EQ(box.text(), c.shown);
    EXPECT_TRUE(entry.isVisible()) << "no key closes the dialog";
    EXPECT_EQ(state.AsciiText[5], "");
  }
}

// The list also picks when its row is changed with the keyboard; clicking the row that is already
// chosen picks it again.
TEST(Entry, ListPicksByKeyboardAndByEachClick) {
  ModuleState state;
  Entry entry(state);
  entry.show();
  auto& list = *entry.findChild<QListWidget*>("List1");
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(state.AsciiText[0], "\x01") << "00 then 01";
  Pick(1).act(*entry.findChild<QLineEdit*>("Text2"), list);
  EXPECT_EQ(state.AsciiText[0], "\x01\x01");
}

}  // namespace
}  // namespace velmora
