// Downloads of key texts into kbdsim's memory on a pseudo-terminal, through the real
// libcorvanta.so.
#include "config/memory_writer/keyboard_memory_writer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <chrono>

#include "config/memory_writer/dialog.h"
#include "config/testing/kbdsim_keyboard.h"
#include "platform/message_box/testing/scripted_message_box.h"
#include "testing/pty_port.h"

namespace velmora {
namespace {

using std::chrono::milliseconds;
using testing::KbdsimKeyboard;

// kbdsim's report of a byte stored at an address, "memory 03E8 := 41".
std::string Stored(int address, int value) {
  char report[32];
  std::snprintf(report, sizeof report, "memory %04X := %02X", address, value);
  return report;
}

// The reports of a key's slot written with TEXT, from its first address on.
std::vector<std::string> SlotReports(int slot, const std::string& text) {
  std::vector<std::string> reports;
  for (std::size_t i = 0; i < text.size() && i < 16; ++i) {
    reports.push_back(Stored(slot + static_cast<int>(i), static_cast<unsigned char>(text[i])));
  }
  if (text.size() < 16) {
    reports.push_back(Stored(slot + static_cast<int>(text.size()), 0));
  }
  return reports;
}

bool NoticeShown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<Dialog*>(widget) != nullptr && widget->isVisible()) {
      return true;
    }
  }
  return false;
}

class KeyboardMemoryWriterTest : public ::testing::Test {
 protected:
  ~KeyboardMemoryWriterTest() override { corvanta_.ClosePort(kPort); }

  void Open() {
    ASSERT_EQ(corvanta_.OpenPort(kPort, 9600, 'n', 8, 1), 1);
    corvanta_.SetTimeout(kPort, 1);
    state_.ComPort = kPort;
    state_.PortOpen[kPort] = 1;
  }

  // Runs a download of the first KEYS keys and says how long it took.
  milliseconds Download(int keys) {
    const auto start = std::chrono::steady_clock::now();
    writer_.DownloadKeys(keys, progress_);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(writer_.Downloading());
    EXPECT_EQ(state_.PortBusy, 0);
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
  }

  static constexpr int16_t kPort = 4;
  ModuleState state_;
  corvanta::CorvantaLibrary corvanta_;
  platform::ScriptedMessageBox boxes_;
  QProgressBar progress_;
  KeyboardMemoryWriter writer_{state_, corvanta_, boxes_};
};

TEST_F(KeyboardMemoryWriterTest, AnRmx30DownloadWritesEachSlotInKeyOrder) {
  KbdsimKeyboard keyboard(kPort, {"--linger", "0"});
  Open();
  state_.AsciiText[0] = "AB";
  Download(30);
  std::vector<std::string> expected = SlotReports(1000, "AB");
  for (int key = 2; key <= 30; ++key) {
    expected.push_back(Stored(1000 + 16 * (key - 1), 0));
  }
  EXPECT_EQ(expected[2], "memory 03EA := 00");
  EXPECT_EQ(expected[3], "memory 03F8 := 00");
  EXPECT_EQ(expected.back(), "memory 05B8 := 00");
  EXPECT_EQ(keyboard.ReportsUntilEnd(), expected);
  EXPECT_EQ(progress_.maximum(), 29);
  EXPECT_EQ(progress_.value(), 29);
  EXPECT_TRUE(boxes_.Shown().empty());
}

// Sixteen characters fill the slot; fifteen end with 0x00 at its last address; twenty are cut at
// the slot's end, so that the next key's slot keeps its own text. Any byte goes as it is.
TEST_F(KeyboardMemoryWriterTest, TextsFillTheirSlotAndNeverMore) {
  KbdsimKeyboard keyboard(kPort, {"--linger", "0"});
  Open();
  const std::string texts[] = {"0123456789ABCDEF", "0123456789abcde", "ABCDEFGHIJKLMNOPQRST",
                               "\"\r\x7F\xE9\xFF", ""};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    state_.AsciiText[i] = texts[i];
  }
  Download(5);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    const std::vector<std::string> slot = SlotReports(1000 + 16 * static_cast<int>(i), texts[i]);
    expected.insert(expected.end(), slot.begin(), slot.end());
  }
  EXPECT_EQ(Stored(1031, 0), "memory 0407 := 00");
  EXPECT_EQ(keyboard.ReportsUntilEnd(), expected);
}

TEST_F(KeyboardMemoryWriterTest, AZeroBeforeTheAnswerIsNoAnswer) {
  KbdsimKeyboard keyboard(kPort, {"--linger", "0", "--zero-first"});
  Open();
  EXPECT_TRUE(writer_.WriteKeyboardByte(1000, 'A'));
  EXPECT_EQ(corvanta_.Sbuff(kPort), 0) << "the answer after the zero was taken";
  EXPECT_EQ(keyboard.ReportsUntilEnd(), std::vector<std::string>{Stored(1000, 'A')});
}

// A keyboard that does not answer holds the download up for the answer's wait only: no further
// frame goes out, the notice goes, and the message names the key and the address.
TEST_F(KeyboardMemoryWriterTest, NoAnswerStopsTheDownloadWithAMessage) {
  KbdsimKeyboard keyboard(kPort, {"--linger", "0", "--no-answer"});
  Open();
  state_.AsciiText[0] = "AB";
  state_.AsciiText[1] = "C";
  EXPECT_GE(Download(30), KeyboardMemoryWriter::kAnswerWait);
  EXPECT_EQ(boxes_.Shown(), std::vector<std::string>{"The keyboard did not answer for key 1 at "
                                                     "address 1000. The download has stopped."});
  EXPECT_EQ(keyboard.ReportsUntilEnd(), std::vector<std::string>{Stored(1000, 'A')});
}

// Closing the editor while a frame waits for its answer ends the download at once, without a
// message.
TEST_F(KeyboardMemoryWriterTest, QuitFlagEndsTheWaitAndTheDownload) {
  KbdsimKeyboard keyboard(kPort, {"--linger", "0", "--no-answer"});
  Open();
  state_.AsciiText[0] = "AB";
  QTimer::singleShot(100, [this] { state_.QuitFlag = 1; });
  EXPECT_LT(Download(30), KeyboardMemoryWriter::kAnswerWait);
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_EQ(keyboard.ReportsUntilEnd(), std::vector<std::string>{Stored(1000, 'A')});
}

// While a download waits, a second click on "Download Keys" does nothing.
TEST_F(KeyboardMemoryWriterTest, ASecondDownloadDoesNothing) {
  KbdsimKeyboard keyboard(kPort, {"--linger", "0"});
  Open();
  state_.AsciiText[0] = "A";
  QTimer::singleShot(0, [this] {
    EXPECT_TRUE(writer_.Downloading());
    writer_.DownloadKeys(30, progress_);
  });
  Download(2);
  EXPECT_EQ(keyboard.ReportsUntilEnd(),
            (std::vector<std::string>{Stored(1000, 'A'), Stored(1001, 0), Stored(1016, 0)}));
}

// A port that is not open, or a line that is gone, sends nothing and waits for nothing; the port
// that is not open is told as such.
TEST_F(KeyboardMemoryWriterTest, NoLineStopsTheDownloadAtOnce) {
  state_.ComPort = kPort;
  state_.AsciiText[0] = "A";
  EXPECT_LT(Download(30), KeyboardMemoryWriter::kAnswerWait);
  ASSERT_EQ(boxes_.Shown(), std::vector<std::string>{
                                "The keyboard's port COM4 is not open. Nothing was downloaded."});

  quorvant::testing::PtyPort line(kPort);
  Open();
  line.HangUp();
  EXPECT_LT(Download(30), KeyboardMemoryWriter::kAnswerWait);
  EXPECT_EQ(boxes_.Shown().size(), 2u);
}

}  // namespace
}  // namespace velmora
