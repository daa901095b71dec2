// The editors' key buttons and display boxes: picking keys, giving them entries or texts through
// the key-function chooser and the key text entry, and writing lines onto the keyboard's display.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "config/velmora/tests/velmora_scene.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/settings_layout/settings_layout.h"

namespace velmora::testing {
namespace {

template <typename Control>
Control& Child(QWidget& dialog, const char* name) {
  return *dialog.findChild<Control*>(name);
}

// The user's answer to the key-function chooser, once it opens: a key name from the Key row.
void ChooseKeyName(const QString& name) {
  WhenModal([name](QWidget& chooser) {
    QTest::mouseClick(&Child<QRadioButton>(chooser, "Option1_1"), Qt::LeftButton);
    Child<QComboBox>(chooser, "Combo1").setCurrentText(name);
    QTest::mouseClick(&Child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
  });
}

TEST(EditorKeys, ShiftPicksAndUnpicksAndCtrlEditsLikeAPlainClick) {
  VelmoraScene scene;
  scene.Open(kRmx98);
  KeyButtonControl& key = scene.Key(3);
  const uint32_t color = key.BackColor();
  Click(key, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(scene.State().SelectedCount, 1);
  EXPECT_EQ(key.BackColor(), kHighlightColor);
  Click(key, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_EQ(scene.State().SelectedCount, 0);
  EXPECT_EQ(key.BackColor(), color);

  ChooseKeyName("Key F2");
  Click(key, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(scene.State().KeyFunction[3], "Key F2");
  EXPECT_EQ(key.Caption(), "Key F2");
}

// The RMX-128 editor does nothing for the middle button, Shift or not; the others take Shift with
// it as a deselection.
TEST(EditorKeys, TheMiddleButtonDeselectsButOnTheRmx128) {
  const std::pair<KeyboardModel, int16_t> cases[] = {{kRmx128, 1}, {kRmx98, 0}, {kRmx30, 0}};
  for (const auto& [model, selected] : cases) {
    SCOPED_TRACE(model);
    VelmoraScene scene;
    scene.Open(model);
    Click(scene.Key(2), Qt::LeftButton, Qt::ShiftModifier);
    Click(scene.Key(2), Qt::MiddleButton, Qt::ShiftModifier);
    Click(scene.Key(2), Qt::MiddleButton);
    EXPECT_EQ(scene.State().SelectedCount, selected);
  }
}

// Two picked keys get the entry chosen at a click on a third, which stays as it was.
TEST(EditorKeys, PickedKeysGetTheChosenEntry) {
  VelmoraScene scene;
  scene.Open(kRmx98);
  Click(scene.Key(0), Qt::LeftButton, Qt::ShiftModifier);
  Click(scene.Key(1), Qt::LeftButton, Qt::ShiftModifier);
  ChooseKeyName("Key F5");
  Click(scene.Key(4));
  for (int key : {0, 1}) {
    EXPECT_EQ(scene.State().KeyFunction[static_cast<std::size_t>(key)], "Key F5");
    EXPECT_EQ(scene.Key(key).Caption(), "Key F5");
    EXPECT_NE(scene.Key(key).BackColor(), kHighlightColor);
  }
  EXPECT_EQ(scene.State().KeyFunction[4], "");
  EXPECT_EQ(scene.Key(4).Caption(), "");
  EXPECT_EQ(scene.State().SelectedCount, 0);
}

// The Orinda 450's buttons carry key codes; its tables are by position: code 29 is position 2.
TEST(EditorKeys, OrindaButtonsAddressTheirPositions) {
  VelmoraScene scene;
  scene.Open(kOrinda450);
  Click(scene.Key(135), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(scene.State().SelectedKeys[0], 1);
  ChooseKeyName("RUNcalc.exe");
  Click(scene.Key(29));
  EXPECT_EQ(scene.State().KeyFunction[1], "RUNcalc.exe");
  EXPECT_EQ(scene.State().KeyFunction[2], "");
  ChooseKeyName("Key A");
  Click(scene.Key(29));
  EXPECT_EQ(scene.State().KeyFunction[2], "Key A");
  EXPECT_EQ(scene.Key(29).Caption(), "Key A");
}

// In ASCII mode a click opens the key text entry; the key's caption and tool tip show its text.
TEST(EditorKeys, AsciiClickEditsTheKeysText) {
  VelmoraScene scene;
  scene.Set(kRmx98, keyboards::kProgValue, "1");
  scene.Open(kRmx98);
  WhenModal([](QWidget& entry) {
    QLineEdit& text = Child<QLineEdit>(entry, "Text2");
    QTest::keyClicks(&text, "ab");
    QTest::keyClick(&text, Qt::Key_Return);
    QTest::mouseClick(&Child<QPushButton>(entry, "OKButton"), Qt::LeftButton);
  });
  Click(scene.Key(4));
  EXPECT_EQ(scene.State().AsciiText[4], "ab\r");
  EXPECT_EQ(scene.Key(4).Caption(), "ab\r");
  EXPECT_EQ(scene.Key(4).toolTip(), "ab\r");
}

TEST(EditorKeys, EachChangeOfADisplayBoxSendsItsLine) {
  VelmoraScene scene;
  scene.Open(kRmx98);
  scene.Received();
  QTest::keyClicks(&scene.Find<QLineEdit>("Text1_1"), "Hi");
  EXPECT_EQ(scene.Received(),
            *keyboards::DisplayLineFrame(1, "H") + *keyboards::DisplayLineFrame(1, "Hi"));
}

}  // namespace
}  // namespace velmora::testing
