// Main and the end of a run: the service's stop and start, the wait for the service to let the port
// go, the model chooser, and closing the editor at any moment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "config/velmora/tests/velmora_scene.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "testing/child_process.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

const std::string kStop = "stop QVTDRAVOST";
const std::string kStart = "start QVTDRAVOST";

// Runs Main: the model chooser gets MODEL and OK (no model: it is closed without OK), then, once
// the editor shows, AT_EDITOR runs from within the program's loop.
void RunMain(VelmoraScene& scene, std::optional<int> model,
             const std::function<void(KeyMapEditor&)>& at_editor) {
  WhenModal([model](QWidget& chooser) {
    if (model) {
      QTest::mouseClick(chooser.findChild<QRadioButton*>(QString("Option1_%1").arg(*model)),
                        Qt::LeftButton);
      QTest::mouseClick(chooser.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    } else {
      chooser.close();
    }
  });
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (KeyMapEditor* editor = scene.Program().Editor(); editor && editor->isVisible()) {
      look.stop();
      at_editor(*editor);
    }
  });
  look.start(5);
  scene.Program().Main();
}

void Close(KeyMapEditor& editor) {
  editor.close();
}

// A second process that holds PORT, as the service does until it has stopped.
std::unique_ptr<quorvant::testing::ChildProcess> HoldPort(int port) {
  auto holder = std::make_unique<quorvant::testing::ChildProcess>(
      quorvant::testing::BuiltProgram("tests", "corvanta_port_holder"),
      std::vector<std::string>{std::to_string(port)});
  EXPECT_EQ(holder->ReadLine(), "1");
  return holder;
}

constexpr char kNoticeName[] = "ServiceStopNotice";

// The notice of the wait for the service, while it is on screen.
bool NoticeShown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == kNoticeName && widget->isVisible()) {
      return true;
    }
  }
  return false;
}

// Counts the showings of the notice of the wait for the service; SHOWN runs after each, from the
// wait's own loop.
class NoticeWatch : public QObject {
 public:
  explicit NoticeWatch(std::function<void()> shown = {}) : shown_(std::move(shown)) {
    qApp->installEventFilter(this);
  }

  int Showings() const { return showings_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->objectName() == kNoticeName) {
      ++showings_;
      if (shown_) {
        QTimer::singleShot(0, this, shown_);
      }
    }
    return false;
  }

 private:
  std::function<void()> shown_;
  int showings_ = 0;
};

TEST(Main, AsksForTheStopOnlyWhenTheServiceRunsAndTheStartWhenItIsGone) {
  VelmoraScene scene;
  RunMain(scene, kRmx30, Close);
  EXPECT_EQ(scene.manager.Requests(), std::vector<std::string>{kStart});
  EXPECT_TRUE(scene.Editor().IsUnloaded());
  EXPECT_EQ(scene.State().QuitFlag, 1);
}

// After the stop request a notice asks the user to wait while the service keeps the model's port;
// once the port is free the notice goes, and the RMX-98 editor opens the port and sends the
// keyboard its handshake and mode, whether or not the service's process has ended yet.
TEST(Main, ANoticeShowsUntilTheServiceLetsThePortGo) {
  VelmoraScene scene(std::chrono::hours(1));
  scene.processes.SetNames({"dravost"});
  std::unique_ptr<quorvant::testing::ChildProcess> service = HoldPort(1);
  NoticeWatch notice([&] { service->Wait(); });
  std::string frames;
  bool notice_at_editor = true;
  RunMain(scene, kRmx98, [&](KeyMapEditor& editor) {
    frames = scene.Received();
    notice_at_editor = NoticeShown();
    editor.close();
  });
  EXPECT_EQ(notice.Showings(), 1);
  EXPECT_FALSE(notice_at_editor);
  EXPECT_EQ(frames, MemoryWrite(0, 1) + MemoryWrite(1, 1));
  EXPECT_EQ(scene.manager.Requests(), (std::vector<std::string>{kStop, kStart}));
}

// A process of the service's name that leaves the model's port free (another program of that name,
// a test's) is no reason to wait: the editor opens at once with its port, echoes keys, and its
// close asks for the service's start.
TEST(Main, AServiceProcessThatLeavesThePortFreeIsNoReasonToWait) {
  VelmoraScene scene(std::chrono::hours(1));
  scene.processes.SetNames({"dravost"});
  NoticeWatch notice;
  std::string frames;
  RunMain(scene, kRmx98, [&](KeyMapEditor& editor) {
    frames = scene.Received();
    QObject::connect(editor.findChild<QLineEdit*>("Text1_1"), &QLineEdit::textChanged, &editor,
                     [&editor] { editor.close(); });
    scene.Keyboard().Send(
        "\x02"
        "5\x03");
  });
  EXPECT_EQ(notice.Showings(), 0);
  EXPECT_EQ(frames, MemoryWrite(0, 1) + MemoryWrite(1, 1));
  EXPECT_EQ(scene.manager.Requests(), (std::vector<std::string>{kStop, kStart}));
}

// A service that keeps its port past the wait: the RMX-98 editor opens no port, there is no
// receive loop, and closing the editor starts nothing.
TEST(Main, AServiceThatStaysLeavesTheEditorWithoutThePort) {
  VelmoraScene scene;
  scene.processes.SetNames({"dravost"});
  const std::unique_ptr<quorvant::testing::ChildProcess> service = HoldPort(1);
  RunMain(scene, kRmx98, [](KeyMapEditor&) {});
  KeyMapEditor& editor = scene.Editor();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(scene.State().QuitFlag, 0);
  editor.close();
  EXPECT_EQ(scene.manager.Requests(), std::vector<std::string>{kStop});
  EXPECT_EQ(scene.Received(), "");
}

// Without a receive loop the program lives on until its editor closes.
TEST(Main, WithoutAReceiveLoopTheProgramEndsWithItsEditor) {
  VelmoraScene scene;
  scene.processes.SetNames({"dravost"});
  const std::unique_ptr<quorvant::testing::ChildProcess> service = HoldPort(1);
  WhenModal([](QWidget& chooser) { chooser.close(); });
  QTimer look;
  bool editor_stayed = false;
  const int exit_code =
      RunVelmora(*qApp, {&scene.boxes, &scene.files, &scene.processes, &scene.manager, 300ms},
                 [&](Velmora& velmora) {
                   QObject::connect(&look, &QTimer::timeout, [&] {
                     if (KeyMapEditor* editor = velmora.Editor(); editor && editor->isVisible()) {
                       look.stop();
                       editor_stayed = true;
                       editor->close();
                     }
                   });
                   look.start(5);
                 });
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(editor_stayed);
}

TEST(Main, TheChooserClosedWithoutOkOpensTheRmx128Editor) {
  VelmoraScene scene;
  RunMain(scene, std::nullopt, Close);
  EXPECT_EQ(scene.Editor().objectName(), "Form1");
  EXPECT_EQ(scene.State().KeyboardType, kRmx128);
}

// Exit gives the port back for another program to take.
TEST(Main, ExitGivesThePortBack) {
  VelmoraScene scene;
  RunMain(scene, kRmx98,
          [](KeyMapEditor& editor) { Click(*editor.findChild<KeyButtonControl*>("Command2")); });
  quorvant::testing::ChildProcess other(
      quorvant::testing::BuiltProgram("tests", "corvanta_port_holder"), {"1"});
  EXPECT_EQ(other.ReadLine(), "1");
}

// While a frame of a download waits for its answer, the mode and the handshake stay as they are;
// closing the editor then ends the download, the receive loop and Main, and nothing more goes to
// the keyboard.
TEST(Main, DuringADownloadTheModeStaysAndClosingEndsItAll) {
  VelmoraScene scene;
  scene.State().AsciiText[0] = "AB";
  QTimer at_first_frame;
  RunMain(scene, kRmx98, [&](KeyMapEditor& editor) {
    scene.Received();
    QObject::connect(&at_first_frame, &QTimer::timeout, [&] {
      if (editor.findChild<QWidget*>("Dialog") == nullptr) {
        return;
      }
      at_first_frame.stop();
      EXPECT_EQ(scene.Keyboard().Receive(6), MemoryWrite(1000, 'A'));
      Click(*editor.findChild<QRadioButton*>("Option1_1"));
      Click(*editor.findChild<QCheckBox*>("Check1_0"));
      EXPECT_TRUE(editor.findChild<QRadioButton*>("Option1_0")->isChecked());
      EXPECT_FALSE(editor.findChild<QCheckBox*>("Check1_0")->isChecked());
      editor.close();
    });
    at_first_frame.start(5);
    Click(*editor.findChild<KeyButtonControl*>("Command4"));
  });
  EXPECT_EQ(scene.Received(), "");
  EXPECT_EQ(scene.Setting(kRmx98, keyboards::kProgValue), "0");
  EXPECT_TRUE(scene.Editor().IsUnloaded());
}

// Closing the editor in the middle of a key's echo, once its lines have gone out from the display
// boxes: the echo's own lines do not follow, and the key gets its colour back.
TEST(Main, ClosingDuringAnEchoEndsItAll) {
  VelmoraScene scene;
  const std::string lines = *keyboards::DisplayLineFrame(0, "<-------------->") +
                            *keyboards::DisplayLineFrame(1, "KEY -5");
  RunMain(scene, kRmx30, [&](KeyMapEditor& editor) {
    scene.Received();
    QObject::connect(editor.findChild<QLineEdit*>("Text1_1"), &QLineEdit::textChanged, &editor,
                     [&] {
                       EXPECT_EQ(scene.Keyboard().Receive(lines.size()), lines);
                       editor.close();
                     });
    scene.Keyboard().Send(
        "\x02"
        "5\x03");
  });
  EXPECT_EQ(scene.Received(), "");
  EXPECT_NE(scene.Key(4).BackColor(), kHighlightColor);
}

// A keyboard whose line goes while the receive loop runs leaves the editor working; it closes as
// ever.
TEST(Main, AKeyboardThatVanishesLeavesTheEditorWorking) {
  VelmoraScene scene;
  RunMain(scene, kRmx30, [&](KeyMapEditor& editor) {
    scene.Keyboard().HangUp();
    QTimer::singleShot(50, &editor, [&] {
      QTest::keyClicks(editor.findChild<QLineEdit*>("Text1_0"), "Hi");
      editor.close();
    });
  });
  EXPECT_TRUE(scene.Editor().IsUnloaded());
  EXPECT_EQ(scene.manager.Requests(), std::vector<std::string>{kStart});
}

}  // namespace
}  // namespace velmora::testing
