#include "service/onscreen_keyboard/keyb_sf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/recorder.h"
#include "platform/keyboard/testing/fake_top_level_windows.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "service/key_dispatch/key_dispatch.h"
#include "service/key_engine/tests/key_event_trace.h"
#include "service/onscreen_keyboard/tests/keyb_sf_fixture.h"

namespace dravost {
namespace {

using testing::PressBetweenKeys;
using testing::PressKey;

constexpr platform::WindowId kNotepad = 7;

platform::FakeTopLevelWindows OpenWindows() {
  platform::FakeTopLevelWindows windows;
  windows.Add(3, "Terminal", 99);
  windows.Add(kNotepad, "Notepad", 4321);
  windows.Add(9, "Notepad", 1);
  return windows;
}

// The keyboard over the recorder, loaded while a window of another class and two "Notepad" windows
// are open, the first of process 4321.
class KeybSfTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ShowKeyboard(keyboard_); }

  // The keystrokes of a press on the key.
  std::string Press(int index, Qt::MouseButton button = Qt::LeftButton) {
    recorder_.ClearEvents();
    PressKey(keyboard_, index, button);
    return KeyEventTrace(recorder_.Events());
  }

  QString Caption(int index) { return keyboard_.kxButtons_H1(index)->Caption(); }

  platform::Recorder recorder_{platform::KeepEvents::kYes};
  KeyEngine engine_{recorder_};
  platform::FakeTopLevelWindows windows_ = OpenWindows();
  KeybSf keyboard_{engine_, windows_};
};

TEST_F(KeybSfTest, TheWindowAndItsKeys) {
  ASSERT_EQ(keyboard_.logicalDpiX(), 96);
  EXPECT_EQ(keyboard_.windowTitle(), "Dialog Caption");
  EXPECT_EQ(keyboard_.size(), QSize(683, 287));
  EXPECT_EQ(keyboard_.minimumSize(), keyboard_.maximumSize()) << "a fixed dialog";
  const Qt::WindowFlags flags = keyboard_.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  // Places and widths at 15 twips to the pixel; every key 43 pixels high.
  const struct {
    int index;
    const char* caption;
    QRect geometry;
  } keys[] = {{0, "Esc", {4, 4, 43, 43}},         {13, "F1", {77, 3, 43, 43}},
              {11, "0", {453, 57, 43, 43}},       {26, "bksp", {588, 57, 91, 43}},
              {40, "\\", {612, 102, 67, 43}},     {41, "lock", {3, 147, 87, 43}},
              {65, "shift", {568, 192, 111, 43}}, {69, " ", {193, 237, 257, 43}},
              {72, "ctrl", {612, 237, 67, 43}},   {73, "", {567, 237, 43, 43}}};
  for (const auto& key : keys) {
    kxButtons_H* button = keyboard_.kxButtons_H1(key.index);
    EXPECT_EQ(button->objectName(), QString("kxButtons_H1_%1").arg(key.index));
    EXPECT_EQ(button->Caption(), key.caption) << key.index;
    EXPECT_EQ(button->geometry(), key.geometry) << key.index;
  }

  // Every key alike but for the focus box of the "a" key; the hover colour follows the back colour.
  for (int index = 0; index < kOnScreenKeyCount; ++index) {
    const kxButtons_H& key = *keyboard_.kxButtons_H1(index);
    SCOPED_TRACE(index);
    EXPECT_EQ(key.ButtonStyle(), 2);
    EXPECT_EQ(key.CaptionAlign(), 2);
    EXPECT_EQ(key.CaptionStyle(), 1);
    EXPECT_EQ(key.HoverColorLocks(), 1);
    EXPECT_EQ(key.GradientColor(), 0x0080FFFFu);
    EXPECT_EQ(key.GradientMode(), 0);
    EXPECT_EQ(key.Mode(), 0);
    EXPECT_FALSE(key.Value());
    EXPECT_EQ(key.BackColor(), 0x00E0E0E0u);
    EXPECT_EQ(key.HoverBackColor(), 0x00E0E0E0u);
    EXPECT_TRUE(key.Font().bold());
    EXPECT_DOUBLE_EQ(key.Font().pointSizeF(), 8.25);
    EXPECT_EQ(key.ShowFocusRect(), index != 42);
  }
}

TEST_F(KeybSfTest, EscOnTheKeyboardItselfClosesNothing) {
  kxButtons_H* esc = keyboard_.kxButtons_H1(0);
  esc->setFocus();
  QTest::keyClick(esc, Qt::Key_Escape);
  QTest::keyClick(esc, Qt::Key_Return);
  EXPECT_TRUE(keyboard_.isVisible());
}

TEST_F(KeybSfTest, TabOrderRunsFromEscOverTheFunctionKeysToTheRows) {
  std::vector<int> order;
  QWidget* widget = keyboard_.kxButtons_H1(0);
  for (int step = 0; step < kOnScreenKeyCount; ++step) {
    order.push_back(widget->objectName().section('_', 2).toInt());
    widget = widget->nextInFocusChain();
  }
  std::vector<int> expected{0};
  for (int index = 13; index <= 24; ++index) {
    expected.push_back(index);
  }
  for (int index = 1; index <= 12; ++index) {
    expected.push_back(index);
  }
  for (int index = 25; index <= 73; ++index) {
    expected.push_back(index);
  }
  EXPECT_EQ(order, expected);
}

TEST_F(KeybSfTest, TheTargetIsTheFirstNotepadWindowAtLoad) {
  EXPECT_EQ(keyboard_.TargetWindow(), kNotepad);
  EXPECT_EQ(keyboard_.TargetProcessId(), 4321u);
  EXPECT_EQ(keyboard_.UpperCaseShown(), 0);

  platform::FakeTopLevelWindows later;
  KeybSf without(engine_, later);
  later.Add(kNotepad, "notepad", 4321);
  EXPECT_EQ(without.TargetWindow(), 0u) << "a window opened after the load is not found";
  EXPECT_EQ(without.TargetProcessId(), 0u);
  testing::ShowKeyboard(without);
  recorder_.ClearEvents();
  PressKey(without, 2);
  EXPECT_EQ(KeyEventTrace(recorder_.Events()), "+49 -49");
  EXPECT_EQ(later.Focus(), 0u);
}

// Each key taps its own key after moving the focus to the target, whichever mouse button presses
// it: a letter or a digit the key of its caption, the others a keyboard's key of the same name.
TEST_F(KeybSfTest, AKeyMovesTheFocusThenTapsItsKey) {
  for (int index = 0; index < kOnScreenKeyCount; ++index) {
    const QString caption = Caption(index);
    if (kOnScreenKeys[index].action == OnScreenAction::kTap && caption.size() == 1 &&
        caption.at(0).isLetterOrNumber()) {
      const std::string vk = std::to_string(keyboard_.GetVKCode(caption));
      EXPECT_EQ(Press(index), "+" + vk + " -" + vk) << caption.toStdString();
    }
  }
  const struct {
    int index;
    const char* trace;
  } named[] = {{0, "+27 -27"},  {13, "+112 -112"}, {24, "+123 -123"}, {26, "+8 -8"},  {27, "+9 -9"},
               {53, "+13 -13"}, {63, "+110 -110"}, {64, "+111 -111"}, {69, "+32 -32"}};
  for (const auto& key : named) {
    EXPECT_EQ(Press(key.index), key.trace) << key.index;
    EXPECT_EQ(Press(key.index, Qt::RightButton), key.trace) << key.index << " right";
    EXPECT_EQ(windows_.Calls().back(), "focus 7");
  }
  EXPECT_EQ(windows_.Focus(), kNotepad);
}

TEST_F(KeybSfTest, PunctuationKeysSendNothing) {
  for (int index : {1, 12, 25, 38, 39, 40, 51, 52, 62}) {
    EXPECT_EQ(Press(index), "") << Caption(index).toStdString();
  }
  EXPECT_FALSE(engine_.PendingShift() || engine_.PendingControl() || engine_.PendingAlt());
}

TEST_F(KeybSfTest, APressBetweenTheKeysTapsTheAKey) {
  recorder_.ClearEvents();
  PressBetweenKeys(keyboard_);
  EXPECT_EQ(KeyEventTrace(recorder_.Events()), "+65 -65");
  EXPECT_TRUE(windows_.Calls().empty()) << "the focus stays where it is";
}

TEST_F(KeybSfTest, TheAKeyPostsAKeyDownToTheTargetAlone) {
  EXPECT_EQ(Press(42), "");
  EXPECT_EQ(windows_.Calls(), (std::vector<std::string>{"focus 7", "key-down 7 65"}));
}

TEST_F(KeybSfTest, TheLockKeyTapsCapsLockAndSwitchesTheLetterCaptions) {
  const auto letters = [this] {
    QString shown;
    for (int index : kLetterKeys) {
      shown += Caption(index);
    }
    return shown;
  };
  EXPECT_EQ(letters(), "qwertyuiopasdfghjklzxcvbnm");
  EXPECT_EQ(Press(kLockKey), "+20 -20");
  EXPECT_EQ(letters(), "QWERTYUIOPASDFGHJKLZXCVBNM");
  EXPECT_EQ(keyboard_.UpperCaseShown(), 1);
  EXPECT_EQ(Caption(2), "1") << "other captions stay";
  EXPECT_EQ(Press(28), "+81 -81") << "a capital's caption taps the same key";
  EXPECT_EQ(Press(kLockKey, Qt::RightButton), "+20 -20");
  EXPECT_EQ(letters(), "qwertyuiopasdfghjklzxcvbnm");
  EXPECT_EQ(keyboard_.UpperCaseShown(), 0);
}

// Shift, ctrl and alt wait for the next key-map entry that the key engine plays for a serial
// keyboard; the on-screen keys' own taps do not take them.
TEST_F(KeybSfTest, ModifierKeysLeaveThemPendingForTheNextSerialEntry) {
  const struct {
    int index;
    bool shift, control, alt;
  } modifiers[] = {{54, true, false, false}, {65, true, false, false}, {66, false, true, false},
                   {72, false, true, false}, {67, false, false, true}, {68, false, false, true},
                   {70, false, false, true}, {71, false, false, true}, {73, false, false, true}};
  for (const auto& key : modifiers) {
    engine_.SetPendingShift(false);
    engine_.SetPendingControl(false);
    engine_.SetPendingAlt(false);
    EXPECT_EQ(Press(key.index), "") << key.index;
    EXPECT_EQ(engine_.PendingShift(), key.shift) << key.index;
    EXPECT_EQ(engine_.PendingControl(), key.control) << key.index;
    EXPECT_EQ(engine_.PendingAlt(), key.alt) << key.index;
  }
  Press(54);
  Press(66);
  EXPECT_EQ(Press(28), "+81 -81") << "an on-screen letter taps without Shift";

  // The Orinda 450's key code 29 is its key 2, which has no display to echo on.
  corvanta::CorvantaLibrary corvanta;
  platform::ScriptedMessageBox boxes;
  KeyboardPorts ports(corvanta, boxes);
  KeyDispatch dispatch(engine_, ports);
  dispatch.MapOf(kOrinda450)[2] = "Key B";
  recorder_.ClearEvents();
  dispatch.DispatchKeyCode("29", kOrinda450);
  EXPECT_EQ(KeyEventTrace(recorder_.Events()), "+16 -16 +17 -17 +18 -18 +66 -66");
  EXPECT_FALSE(engine_.PendingShift() || engine_.PendingControl() || engine_.PendingAlt());
}

TEST_F(KeybSfTest, GetVKCodeGivesTheCodePageCodeOfTheCapital) {
  const struct {
    const char* text;
    int32_t code;
  } cases[] = {{"a", 65},       {"", 0},        {"\u00e9", 201}, {"zq", 90},     {"1", 49},
               {"\u20ac", 128}, {"\u0416", 63}, {"\u00df", 223}, {"\u00ff", 159}};
  for (const auto& c : cases) {
    EXPECT_EQ(keyboard_.GetVKCode(QString::fromUtf8(c.text)), c.code) << c.text;
  }
}

}  // namespace
}  // namespace dravost
