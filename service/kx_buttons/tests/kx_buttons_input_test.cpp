/*
 * Tests how a hosted kxButtons_H turns mouse, keyboard, focus, hover and drag-and-drop input into
 * the event strings its HostedButton records, and how SetMode changes the result: mode 1 buttons
 * toggle Value on each click, mode 2 buttons only set it. Each test builds HostedButton objects
 * and shows them through the fixture's Show, which clears what showing raised. It then drives
 * input with QTest or sent Qt events and compares the recorded events, StateFlags bits and
 * container properties. Mode 2 buttons sharing a form form a group kept in that form's dynamic
 * properties, which Group reads back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "service/kx_buttons/kx_buttons_h.h"
#include "service/kx_buttons/tests/hosted_button.h"
#include "testing/wait_for.h"

namespace dravost {
namespace {

using quorvant::testing::WaitFor;
using testing::HostedButton;
using Events = std::vector<std::string>;

// The events without the mouse moves and hover notices that getting there may raise.
Events Clicks(HostedButton& hosted) {
  Events clicks;
  // Tests rely on TakeEvents returning only what was raised since the last take, so each call both
  // reads and clears the record.
  for (std::string& event : hosted.TakeEvents()) {
    // rfind with position 0 is a prefix test, so both "MouseOnButton(True)" and
    // "MouseOnButton(False)" are dropped while "MouseDown(1,0)" is kept.
    if (event != "MouseMove" && event.rfind("MouseOnButton", 0) != 0) {
      clicks.push_back(std::move(event));
    }
  }
  return clicks;
}

// Keeps the key presses that reach a widget.
class KeyWatcher : public QObject {
 public:
  // One record per KeyPress, so a test can check that a forwarded key keeps its native scan code,
  // virtual key and repeat count.
  struct Press {
    int key;
    quint32 scan_code;
    quint32 virtual_key;
    int count;
  };

  std::vector<Press> presses;

 protected:
  // Returning false lets every event go on to the watched widget; the filter only records.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // The fields are copied at once because the event object is not kept past the filter call.
      presses.push_back({key->key(), key->nativeScanCode(), key->nativeVirtualKey(), key->count()});
    }
    return false;
  }
};

class KxButtonsInputTest : public ::testing::Test {
 protected:
  // A shown button with the cursor away from it.
  static void Show(HostedButton& hosted, qint32 mode = 0) {
    // Properties are reset and the mode applied before the form is shown, so the focus taken while
    // showing already sees the chosen mode.
    hosted.button->InitProperties();
    hosted.button->SetMode(mode);
    hosted.Form().show();
    // An ASSERT in a void helper only returns from Show, so the calling test goes on after a
    // failure here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hosted.Form()));
    // The cursor is parked at (300, 190) on the form, away from the button, so no hover state
    // carries into the test; later tests move it back there to end a hover.
    QCursor::setPos(hosted.Form().mapToGlobal(QPoint(300, 190)));
    // Drops the events raised by showing and focusing, so each test starts from an empty record.
    hosted.TakeEvents();
  }
};

TEST_F(KxButtonsInputTest, ARightClickRaisesDownAndUpOnlyWithoutAPressedLook) {
  HostedButton hosted;
  Show(hosted);
  float x = 0;
  QObject::connect(hosted.button, &kxButtons_H::MouseDown,
                   [&x](qint16&, qint16&, float& at, float&) { x = at; });
  QTest::mousePress(hosted.button, Qt::RightButton, {}, QPoint(10, 10));
  // A right press must not set kMousePressed, so it never draws the pressed look.
  EXPECT_EQ(hosted.button->StateFlags() & kxButtons_H::kMousePressed, 0);
  QTest::mouseRelease(hosted.button, Qt::RightButton, {}, QPoint(10, 10));
  // The first number follows the button, 1 for left and 2 for right; the second stays 0 because no
  // modifier is held.
  EXPECT_EQ(Clicks(hosted), Events({"MouseDown(2,0)", "MouseUp(2,0)"}));
  // X is reported in 1/1440 inch: 10 pixels at 96 logical DPI gives 10 * 1440 / 96 = 150.
  EXPECT_FLOAT_EQ(x, 10.0f * 1440 / hosted.button->logicalDpiX());
}

TEST_F(KxButtonsInputTest, LeftClicksPressCommandButtonsToggleChecksAndSetOptionsOnce) {
  HostedButton command;
  Show(command);
  QTest::mousePress(command.button, Qt::LeftButton, {}, QPoint(10, 10));
  // During a left press kMousePressed is set and LeftButtonDown reports true; both clear on
  // release.
  EXPECT_NE(command.button->StateFlags() & kxButtons_H::kMousePressed, 0);
  EXPECT_TRUE(command.button->LeftButtonDown());
  QTest::mouseRelease(command.button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(command.button->StateFlags() & kxButtons_H::kMousePressed, 0);
  EXPECT_EQ(Clicks(command), Events({"MouseDown(1,0)", "MouseUp(1,0)", "Click"}));

  HostedButton check;
  Show(check, 1);
  QTest::mouseClick(check.button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(check.button, Qt::LeftButton, {}, QPoint(10, 10));
  // Each mode 1 click flips Value and reports the new value inside its Click event.
  EXPECT_EQ(Clicks(check), Events({"MouseDown(1,0)", "MouseUp(1,0)", "Click(Value True)",
                                   "MouseDown(1,0)", "MouseUp(1,0)", "Click(Value False)"}));

  HostedButton option;
  Show(option, 2);
  // A mode 2 button that is already set raises no Click when clicked and stays set.
  option.button->SetValue(true);
  QTest::mouseClick(option.button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(Clicks(option), Events({"MouseDown(1,0)", "MouseUp(1,0)"}));
  EXPECT_TRUE(option.button->Value());

  // A release away from the button is no click.
  HostedButton away;
  Show(away);
  QTest::mousePress(away.button, Qt::LeftButton, {}, QPoint(10, 10));
  // The release point (150, 10) lies away from the button, so the press and release still raise
  // MouseDown and MouseUp but no Click.
  QTest::mouseRelease(away.button, Qt::LeftButton, {}, QPoint(150, 10));
  EXPECT_EQ(Clicks(away), Events({"MouseDown(1,0)", "MouseUp(1,0)"}));
}

TEST_F(KxButtonsInputTest, ArrowsGoToTheContainerAndSelectAnUnsetOption) {
  HostedButton hosted;
  Show(hosted, 2);
  // Taking the focus selected the lone option; unset, an arrow's release selects it again.
  hosted.button->SetValue(false);
  hosted.TakeEvents();
  KeyWatcher watcher;
  hosted.Form().installEventFilter(&watcher);
  // Each arrow key paired with the native scan code and virtual key that the press reaching the
  // form must carry.
  const std::vector<std::tuple<Qt::Key, quint32, quint32>> arrows = {{Qt::Key_Right, 0x4D, 39},
                                                                     {Qt::Key_Down, 0x50, 40},
                                                                     {Qt::Key_Left, 0x4B, 37},
                                                                     {Qt::Key_Up, 0x48, 38}};
  for (const auto& [key, scan_code, virtual_key] : arrows) {
    watcher.presses.clear();
    QTest::keyPress(hosted.button, key);
    // Polls because the press may reach the form later rather than inside keyPress.
    ASSERT_TRUE(WaitFor([&] { return !watcher.presses.empty(); }));
    EXPECT_EQ(watcher.presses[0].key, key);
    EXPECT_EQ(watcher.presses[0].scan_code, scan_code);
    EXPECT_EQ(watcher.presses[0].virtual_key, virtual_key);
    // A count of 1 means the press reached the form once, not as a repeat.
    EXPECT_EQ(watcher.presses[0].count, 1);
    QTest::keyRelease(hosted.button, key);
  }
  // The first release selected the unset option; the later ones found it set.
  EXPECT_EQ(hosted.TakeEvents(), Events({"Click(Value True)"}));
}

TEST_F(KxButtonsInputTest, SpaceClicksCommandButtonsBeforeKeyUpAndChecksAfter) {
  HostedButton command;
  Show(command);
  QTest::keyPress(command.button, Qt::Key_Space);
  // Space gives the pressed look without setting kMouseOver, since the pointer is still parked
  // away from the button.
  EXPECT_NE(command.button->StateFlags() & kxButtons_H::kMousePressed, 0);
  EXPECT_EQ(command.button->StateFlags() & kxButtons_H::kMouseOver, 0);
  QTest::keyRelease(command.button, Qt::Key_Space);
  // A mode 0 button clicks on the key press, so Click comes before KeyUp.
  EXPECT_EQ(command.TakeEvents(), Events({"KeyDown(32)", "KeyPress(32)", "Click", "KeyUp(32)"}));

  HostedButton check;
  Show(check, 1);
  QTest::keyClick(check.button, Qt::Key_Space);
  // A mode 1 button toggles only on release, so its Click comes after KeyUp.
  EXPECT_EQ(check.TakeEvents(),
            Events({"KeyDown(32)", "KeyPress(32)", "KeyUp(32)", "Click(Value True)"}));
  // Shift+A is expected as a Shift KeyDown, then KeyDown(65), KeyPress(97) and KeyUp(65).
  QTest::keyClick(check.button, Qt::Key_A, Qt::ShiftModifier);
  QTest::keyClick(check.button, Qt::Key_Shift);
  // Shift itself raises KeyDown but never KeyUp.
  EXPECT_EQ(check.TakeEvents(),
            Events({"KeyDown(16)", "KeyDown(65)", "KeyPress(97)", "KeyUp(65)", "KeyDown(16)"}));
}

TEST_F(KxButtonsInputTest, EnterEscAndAccessKeysClickCommandButtonsOnly) {
  HostedButton command;
  Show(command);
  // The ampersand makes Alt+A the access key that the third keyClick uses.
  command.button->SetCaption("&Apply");
  command.host.SetDefault(true);
  command.host.SetCancel(true);
  // The keys go to the form, not the button, so they reach the button only as default, cancel and
  // access key.
  QTest::keyClick(&command.Form(), Qt::Key_Return);
  QTest::keyClick(&command.Form(), Qt::Key_Escape);
  QTest::keyClick(&command.Form(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(command.TakeEvents(), Events({"Click", "Click", "Click"}));

  // With modes 1 and 2, Return and Esc raise nothing and leave Value as it was, even though the
  // button is default and cancel.
  for (const qint32 mode : {1, 2}) {
    HostedButton toggle;
    Show(toggle, mode);
    toggle.host.SetDefault(true);
    toggle.host.SetCancel(true);
    const bool value = toggle.button->Value();
    QTest::keyClick(&toggle.Form(), Qt::Key_Return);
    QTest::keyClick(&toggle.Form(), Qt::Key_Escape);
    EXPECT_TRUE(toggle.TakeEvents().empty()) << mode;
    EXPECT_EQ(toggle.button->Value(), value);
  }
}

TEST_F(KxButtonsInputTest, DoubleClicksRaiseASecondMouseDownInPixelsAndNoSecondClick) {
  HostedButton left;
  Show(left);
  float x = 0;
  QObject::connect(left.button, &kxButtons_H::MouseDown,
                   [&x](qint16&, qint16&, float& at, float&) { x = at; });
  // The move comes first so that hover is already set before the press.
  QTest::mouseMove(left.button, QPoint(12, 7));
  QTest::mousePress(left.button, Qt::LeftButton, {}, QPoint(12, 7));
  QTest::mouseRelease(left.button, Qt::LeftButton, {}, QPoint(12, 7));
  QTest::mouseDClick(left.button, Qt::LeftButton, {}, QPoint(12, 7));
  // The MouseDown raised after a double click reports x in pixels, 12, not the 1/1440-inch units
  // of a single press.
  EXPECT_FLOAT_EQ(x, 12.0f);
  QTest::mouseRelease(left.button, Qt::LeftButton, {}, QPoint(12, 7));
  // The double click raises DoubleClick(1) and a second MouseDown and MouseUp, but no second
  // Click.
  EXPECT_EQ(Clicks(left), Events({"MouseDown(1,0)", "MouseUp(1,0)", "Click", "DoubleClick(1)",
                                  "MouseDown(1,0)", "MouseUp(1,0)"}));

  HostedButton right;
  Show(right);
  QTest::mouseMove(right.button, QPoint(12, 7));
  QTest::mousePress(right.button, Qt::RightButton, {}, QPoint(12, 7));
  QTest::mouseRelease(right.button, Qt::RightButton, {}, QPoint(12, 7));
  QTest::mouseDClick(right.button, Qt::RightButton, {}, QPoint(12, 7));
  // A right double click does not set kMousePressed either.
  EXPECT_EQ(right.button->StateFlags() & kxButtons_H::kMousePressed, 0);
  QTest::mouseRelease(right.button, Qt::RightButton, {}, QPoint(12, 7));
  EXPECT_EQ(Clicks(right), Events({"MouseDown(2,0)", "MouseUp(2,0)", "DoubleClick(2)",
                                   "MouseDown(1,0)", "MouseUp(2,0)"}));
}

// The members of the container's option group, as its dynamic properties hold them.
std::vector<kxButtons_H*> Group(const QWidget& container) {
  std::vector<kxButtons_H*> members;
  // Members sit in kx_Obj1 to kx_ObjN, numbered from 1, with N in kx_OptCount; a missing count
  // reads as 0 and gives an empty list.
  const QVariant count = container.property("kx_OptCount");
  for (int index = 1; index <= count.toInt(); ++index) {
    // Each member is stored as a QPointer and converted to a raw pointer when pushed.
    members.push_back(container.property(("kx_Obj" + QByteArray::number(index)).constData())
                          .value<QPointer<kxButtons_H>>());
  }
  return members;
}

TEST_F(KxButtonsInputTest, OptionButtonsJoinTheirContainersGroupAndLeaveIt) {
  HostedButton first;
  Show(first, 2);
  // The second and third buttons share the first one's form as their container, which makes them
  // one group.
  HostedButton second(true, &first.Form());
  HostedButton third(true, &first.Form());
  for (HostedButton* hosted : {&second, &third}) {
    hosted->button->InitProperties();
    hosted->button->SetMode(2);
  }
  EXPECT_TRUE(first.button->Value()) << "selected when it took the focus";
  // Members are listed in the order they joined the group.
  EXPECT_EQ(Group(first.Form()), (std::vector{first.button, second.button, third.button}));

  second.button->SetMode(0);
  // Leaving packs the rest: the third button moves from kx_Obj3 to kx_Obj2, and kx_Obj3 is
  // removed.
  EXPECT_EQ(Group(first.Form()), (std::vector{first.button, third.button}));
  EXPECT_FALSE(first.Form().property("kx_Obj3").isValid());

  // Selecting one clears and redraws the others, each marking its Value.
  third.button->SetValue(true);
  first.marks.clear();
  first.button->SetValue(true);
  EXPECT_FALSE(third.button->Value());
  // The selected button itself marks only Value.
  EXPECT_EQ(first.marks, QStringList({"Value"}));
  EXPECT_TRUE(third.marks.endsWith("Value"));

  // Leaving by a button that is no member changes nothing.
  second.button->SetMode(1);
  second.button->SetMode(0);
  EXPECT_EQ(Group(first.Form()), (std::vector{first.button, third.button}));

  first.button->SetMode(1);
  third.button->SetMode(0);
  // Once the last member leaves, the count and slot properties are removed entirely rather than
  // left at zero.
  EXPECT_FALSE(first.Form().property("kx_OptCount").isValid());
  EXPECT_FALSE(first.Form().property("kx_Obj1").isValid());
}

TEST_F(KxButtonsInputTest, FocusSelectsAnOptionWhoseGroupHasNoneSet) {
  HostedButton first;
  Show(first, 2);
  HostedButton second(true, &first.Form());
  second.button->InitProperties();
  second.button->SetMode(2);
  // With the first button cleared, no member of the group is set.
  first.button->SetValue(false);
  first.TakeEvents();
  second.button->setFocus();
  // Taking the focus selects the second button and raises Click(Value True), because no member was
  // set.
  EXPECT_TRUE(second.button->Value());
  EXPECT_EQ(second.TakeEvents(), Events({"Click(Value True)"}));
  first.button->setFocus();
  // Now that the second button is set, focus on the first neither selects it nor raises anything.
  EXPECT_FALSE(first.button->Value());
  EXPECT_TRUE(first.TakeEvents().empty());
}

TEST_F(KxButtonsInputTest, HoverStartsBeforeTheFirstMoveAndEndsWhenTheCursorLeaves) {
  HostedButton hosted;
  Show(hosted);
  QTest::mouseMove(hosted.button, QPoint(10, 10));
  // The hover notice is raised before the first MouseMove.
  EXPECT_EQ(hosted.TakeEvents(), Events({"MouseOnButton(True)", "MouseMove"}));
  EXPECT_TRUE(hosted.button->Hovering());
  EXPECT_NE(hosted.button->StateFlags() & kxButtons_H::kMouseOver, 0);

  QTest::mouseMove(&hosted.Form(), QPoint(300, 190));
  // Leaving is found by a later hover check, not by an event on the button, so the test polls
  // until it happens.
  ASSERT_TRUE(WaitFor([&] { return !hosted.button->Hovering(); }));
  EXPECT_EQ(hosted.TakeEvents(), Events({"MouseOnButton(False)"}));
  EXPECT_EQ(hosted.button->StateFlags() & kxButtons_H::kMouseOver, 0);
}

TEST_F(KxButtonsInputTest, HoverEndsWhileTheMouseIsCapturedAndOverAMaskedOutCorner) {
  HostedButton captured;
  Show(captured);
  QTest::mouseMove(captured.button, QPoint(10, 10));
  QTest::mousePress(captured.button, Qt::LeftButton, {}, QPoint(10, 10));
  // A left press captures the mouse to the button.
  EXPECT_EQ(QWidget::mouseGrabber(), captured.button);
  QCursor::setPos(captured.Form().mapToGlobal(QPoint(300, 190)));
  ASSERT_TRUE(WaitFor([&] { return !captured.button->Hovering(); }));
  // Once hover ends during capture, LeftButtonDown reports false even though the button is still
  // held.
  EXPECT_FALSE(captured.button->LeftButtonDown());
  // The release at (200, 10) is away from the button, so it ends capture but raises no Click.
  QTest::mouseRelease(captured.button, Qt::LeftButton, {}, QPoint(200, 10));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(Clicks(captured), Events({"MouseDown(1,0)", "MouseUp(1,0)"}));
  captured.Form().hide();

  HostedButton shaped;
  Show(shaped);
  // The mask keeps only a 90 by 40 area, so the later point at x = 95 falls outside the button's
  // shape.
  shaped.button->setMask(QRegion(0, 0, 90, 40));
  QTest::mouseMove(shaped.button, QPoint(10, 10));
  EXPECT_TRUE(shaped.button->Hovering());
  QCursor::setPos(shaped.button->mapToGlobal(QPoint(95, 10)));
  ASSERT_TRUE(WaitFor([&] { return !shaped.button->Hovering(); }));
}

TEST_F(KxButtonsInputTest, ADestroyedButtonIsDroppedFromItsGroupAndStopsHovering) {
  HostedButton first;
  Show(first, 2);
  auto second = std::make_unique<HostedButton>(true, &first.Form());
  HostedButton third(true, &first.Form());
  // The buttons are placed apart so each mouse move lands on a single button.
  second->button->move(20, 70);
  third.button->move(20, 120);
  for (HostedButton* hosted : {second.get(), &third}) {
    hosted->button->InitProperties();
    hosted->button->SetMode(2);
  }
  QTest::mouseMove(second->button, QPoint(10, 10));
  ASSERT_TRUE(second->button->Hovering());
  delete second->button;
  second.reset();
  // The hover check that the second button had due would come before the third's first one, which
  // sees the cursor leave.
  QTest::mouseMove(third.button, QPoint(10, 10));
  ASSERT_TRUE(third.button->Hovering());
  QCursor::setPos(first.Form().mapToGlobal(QPoint(300, 190)));
  ASSERT_TRUE(WaitFor([&] { return !third.button->Hovering(); }));

  // Selecting across the group still works after a member was destroyed.
  third.button->SetValue(true);
  first.button->SetValue(true);
  EXPECT_FALSE(third.button->Value());
  // The deleted button no longer appears among the members.
  EXPECT_EQ(Group(first.Form()), (std::vector{first.button, third.button}));
  first.button->SetMode(0);
  EXPECT_EQ(Group(first.Form()), (std::vector{third.button}));
}

TEST_F(KxButtonsInputTest, DropsAreTakenOnlyWhenAHandlerChoosesAnEffect) {
  HostedButton hosted;
  Show(hosted);
  QMimeData data;
  data.setText("F5");
  std::vector<std::string> seen;
  qint32 chosen = 0;
  QObject::connect(
      hosted.button, &kxButtons_H::OLEDragOver,
      [&](const QMimeData* over, qint32& effect, qint16&, qint16&, float&, float&, qint16& state) {
        seen.push_back("OLEDragOver(" + std::to_string(state) + ")");
        // The data pointer may be null on a drag-over call; when it is given, it must carry the
        // text.
        EXPECT_TRUE(over == nullptr || over->text() == "F5");
        // The effect written back decides the outcome: 0 leaves the enter ignored, 1 accepts it as
        // a copy.
        effect = chosen;
      });
  QObject::connect(hosted.button, &kxButtons_H::OLEDragDrop,
                   [&](const QMimeData* dropped, qint32& effect, qint16&, qint16&, float&, float&) {
                     seen.push_back("OLEDragDrop(" + dropped->text().toStdString() + "," +
                                    std::to_string(effect) + ")");
                   });
  const auto enter = [&] {
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(hosted.button, &event);
    // Reports IgnoreAction unless the event was accepted, so a refused enter and a no-drop action
    // read the same.
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
  };
  EXPECT_EQ(enter(), Qt::IgnoreAction);
  chosen = 1;
  EXPECT_EQ(enter(), Qt::CopyAction);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(hosted.button, &drop);
  EXPECT_TRUE(drop.isAccepted());
  // Each enter raised one drag-over with state 0, and the drop carries effect 1, matching the copy
  // action.
  EXPECT_EQ(seen, Events({"OLEDragOver(0)", "OLEDragOver(0)", "OLEDragDrop(F5,1)"}));
}

TEST_F(KxButtonsInputTest, ADragFromTheButtonStartsAndCompletes) {
  HostedButton hosted;
  Show(hosted);
  std::vector<std::string> seen;
  qint32 allowed = 0;
  QObject::connect(hosted.button, &kxButtons_H::OLEStartDrag,
                   [&](QMimeData* data, qint32& effects) {
                     data->setText("F5");
                     // The effects written here are the ones the drag may use; 0 means none.
                     effects = allowed;
                     seen.push_back("OLEStartDrag");
                   });
  QObject::connect(hosted.button, &kxButtons_H::OLECompleteDrag, [&](qint32& effect) {
    seen.push_back("OLECompleteDrag(" + std::to_string(effect) + ")");
  });
  // A source that allows nothing ends the drag before it starts.
  hosted.button->OLEDrag();
  // With no allowed effect the drag never starts, and completion reports effect 0.
  EXPECT_EQ(seen, Events({"OLEStartDrag", "OLECompleteDrag(0)"}));

  seen.clear();
  allowed = 1;
  // Nothing takes the drop: where a platform runs a drag loop, Esc ends it.
  QTimer::singleShot(50, hosted.button,
                     [&hosted] { QTest::keyClick(hosted.button, Qt::Key_Escape); });
  hosted.button->OLEDrag();
  // Nothing took the drop, so completion again reports effect 0.
  EXPECT_EQ(seen, Events({"OLEStartDrag", "OLECompleteDrag(0)"}));
}

}  // namespace
}  // namespace dravost
