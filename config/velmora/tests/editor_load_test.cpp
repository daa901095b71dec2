// The editors' load step, one table over the four editors: the settings read and written, the
// frames the keyboard receives in order, the boxes shown and the map of the stored mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <array>
#include <fstream>
#include <random>

#include "config/velmora/tests/velmora_scene.h"
#include "keyboards/key_map_file/key_map_file.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "testing/child_process.h"
#include "testing/store_holder.h"

namespace velmora::testing {
namespace {

using keyboards::kComValue;
using keyboards::kProgValue;

// Unchecked handshake, and the two modes.
const std::string kHandshake = MemoryWrite(0, 0x01);
const std::string kDirect = MemoryWrite(1, 0x01);
const std::string kAscii = MemoryWrite(1, 0x00);

// Key maps whose first line names the mode they were loaded for.
void WriteMaps(VelmoraScene& scene, KeyboardModel model) {
  const std::array<std::string, 1> direct = {"direct"};
  const std::array<std::string, 1> ascii = {"ascii"};
  const auto direct_file = scene.Folder() / "direct.kcf";
  const auto ascii_file = scene.Folder() / "ascii.kcf";
  ASSERT_TRUE(keyboards::WriteKeyMapFile(direct_file, direct));
  ASSERT_TRUE(keyboards::WriteKeyMapFile(ascii_file, ascii));
  scene.Set(model, keyboards::kFnameValue, direct_file.string());
  scene.Set(model, keyboards::kFnameaValue, ascii_file.string());
}

TEST(EditorLoad, ReadsWritesAndSendsAsEachModelDoes) {
  struct Case {
    const char* what = nullptr;
    KeyboardModel model = {};
    // The stored "PROG" and "COM", when set.
    std::optional<std::string> prog = {};
    std::optional<std::string> com = {};
    // The port the box shows, the frames the keyboard receives and the boxes shown.
    QString combo = {};
    std::string frames = {};
    std::vector<std::string> boxes = {};
    // The stored "COM" and "PROG" after the load, and the caption of the first key.
    std::string com_after = {};
    std::optional<std::string> prog_after = {};
    std::string first_key = {};
  };
  const Case cases[] = {
      {.what = "RMX-98, nothing set",
       .model = kRmx98,
       .combo = "COM1",
       .frames = kHandshake + kDirect,
       .com_after = "COM1",
       .prog_after = "0",
       .first_key = "direct"},
      {.what = "RMX-98, ASCII, COM 0",
       .model = kRmx98,
       .prog = "1",
       .com = "0",
       .combo = "COM1",
       .frames = kHandshake + kAscii,
       .com_after = "COM1",
       .prog_after = "1",
       .first_key = "ascii"},
      {.what = "RMX-98, PROG with a blank is Direct",
       .model = kRmx98,
       .prog = " 1",
       .com = "COM",
       .combo = "COM1",
       .frames = kHandshake + kDirect,
       .com_after = "COM1",
       .prog_after = "0",
       .first_key = "direct"},
      {.what = "RMX-98, COM3 and a blank",
       .model = kRmx98,
       .prog = "1",
       .com = "COM3 ",
       .combo = "COM3 ",
       .frames = kHandshake + kAscii,
       .com_after = "COM3",
       .prog_after = "1",
       .first_key = "ascii"},
      {.what = "RMX-128, nothing set",
       .model = kRmx128,
       .combo = "COM1",
       .frames = kDirect,
       .boxes = {"DIRECT Mode", "DIRECT Mode"},
       .com_after = "COM1",
       .prog_after = "0",
       .first_key = "direct"},
      {.what = "RMX-128, ASCII",
       .model = kRmx128,
       .prog = "1",
       .com = "COM1",
       .combo = "COM1",
       .frames = kAscii,
       .boxes = {"ASCII Mode"},
       .com_after = "COM1",
       .prog_after = "1",
       .first_key = "ascii"},
      {.what = "RMX-30, garbage",
       .model = kRmx30,
       .prog = "abc",
       .com = "COMx",
       .combo = "COMx",
       .boxes = {"Error Open COM0", "DIRECT Mode"},
       .com_after = "COMx",
       .prog_after = "0",
       .first_key = "direct"},
      {.what = "RMX-30, nothing set",
       .model = kRmx30,
       .combo = "COM1",
       .frames = kDirect,
       .boxes = {"DIRECT Mode", "DIRECT Mode"},
       .com_after = "COM1",
       .prog_after = "0",
       .first_key = "direct"},
      {.what = "Orinda 450",
       .model = kOrinda450,
       .com = "COM12",
       .combo = "COM12",
       .com_after = "COM12",
       .first_key = "direct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VelmoraScene scene;
    scene.Keyboard().Link(2);
    scene.Keyboard().Link(3);
    WriteMaps(scene, c.model);
    if (c.prog) {
      scene.Set(c.model, kProgValue, *c.prog);
    }
    if (c.com) {
      scene.Set(c.model, kComValue, *c.com);
    }
    scene.Open(c.model);
    EXPECT_EQ(scene.Find<QComboBox>("Combo1").currentText(), c.combo);
    EXPECT_EQ(scene.Received(), c.frames);
    EXPECT_EQ(scene.boxes.Shown(), c.boxes);
    EXPECT_EQ(scene.Setting(c.model, kComValue), c.com_after);
    EXPECT_EQ(scene.Setting(c.model, kProgValue), c.prog_after);
    const int first_key = c.model == kOrinda450 ? 135 : 0;
    EXPECT_EQ(scene.Key(first_key).Caption().toStdString(), c.first_key);
    EXPECT_EQ(scene.Find<QLabel>("Label1").text().endsWith(".kcf"), c.model != kOrinda450);
  }
}

// With the service's process still there and holding the port, the RMX-128 and RMX-98 editors
// leave the port alone and write no "COM"; the other two try it and tell that it failed.
TEST(EditorLoad, WhileTheServiceHoldsThePort) {
  struct Case {
    KeyboardModel model;
    std::vector<std::string> boxes;
    std::string com_after;
  };
  const Case cases[] = {
      {kRmx98, {}, "COM1 "},
      {kRmx128, {"DIRECT Mode", "DIRECT Mode"}, "COM1 "},
      {kRmx30, {"Error Open COM1", "DIRECT Mode", "DIRECT Mode"}, "COM1"},
      {kOrinda450, {"Error Open COM1"}, "COM1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    VelmoraScene scene;
    scene.processes.SetNames({"bash", "dravost"});
    quorvant::testing::ChildProcess service(
        quorvant::testing::BuiltProgram("tests", "corvanta_port_holder"), {"1"});
    ASSERT_EQ(service.ReadLine(), "1");
    scene.Set(c.model, kComValue, "COM1 ");
    scene.Open(c.model);
    EXPECT_EQ(scene.boxes.Shown(), c.boxes);
    EXPECT_EQ(scene.Setting(c.model, kComValue), c.com_after);
    EXPECT_EQ(scene.State().PortOpen, (std::array<int16_t, kLastComPort + 1>{}));
    EXPECT_EQ(scene.Received(), "");
  }
}

// Settings and files of any kind: the editor reads what it can, opens what the port's name says,
// and neither hangs nor loses a setting.
TEST(EditorLoad, OddSettingsAndFilesAreTakenAsTheyCome) {
  VelmoraScene scene;
  scene.Keyboard().Link(3);
  std::ofstream odd(scene.Folder() / "odd.kcf", std::ios::binary);
  std::mt19937 random(7);
  for (int i = 0; i < 2'000'000; ++i) {
    odd.put(static_cast<char>(i % 5 == 0 ? '"' : random() % 256));
  }
  odd.close();
  ASSERT_EQ(mkfifo((scene.Folder() / "pipe.kcf").c_str(), 0600), 0);
  const std::string long_com = std::string(100'000, 'x') + "3";
  struct Case {
    std::string fname;
    std::string com;
  };
  const Case cases[] = {
      {scene.Folder().string(), long_com},
      {(scene.Folder() / "pipe.kcf").string(), "COM3"},
      {(scene.Folder() / "odd.kcf").string(), "COM3"},
      {std::string(100'000, 'f'), "COM3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fname.substr(0, 80));
    VelmoraScene run;
    run.Keyboard().Link(3);
    run.Set(kRmx30, keyboards::kFnameValue, c.fname);
    run.Set(kRmx30, kComValue, c.com);
    run.Open(kRmx30);
    EXPECT_EQ(run.State().PortOpen[3], 1);
    EXPECT_EQ(run.Received(), kDirect);
    // Compared without printing: the texts are long.
    EXPECT_TRUE(run.Setting(kRmx30, kComValue) == c.com);
    EXPECT_TRUE(run.Setting(kRmx30, keyboards::kFnameValue) == c.fname);
    EXPECT_TRUE(run.boxes.Shown().size() == 2) << run.boxes.Shown().size();
  }
}

// A store that another program keeps to itself cannot be read: the editor takes the defaults and
// goes on, and writes none of them over the settings it could not read.
TEST(EditorLoad, AStoreThatCannotBeReadIsNotWrittenOver) {
  VelmoraScene scene;
  scene.Set(kRmx98, kComValue, "COM1 ");
  scene.Set(kRmx98, kProgValue, " ");
  quorvant::testing::StoreHolder holder(
      scene.Folder() / "settings.db",
      "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings_keys;");
  ASSERT_TRUE(holder.Holds());
  ::testing::internal::CaptureStderr();
  scene.Open(kRmx98);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(scene.Received(), kHandshake + kDirect);
  EXPECT_NE(log.find("the setting COM of QUORVANT_KEYB98 could not be read"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("could not be written"), std::string::npos) << log;
  holder.Release();
  EXPECT_EQ(scene.Setting(kRmx98, kComValue), "COM1 ");
  EXPECT_EQ(scene.Setting(kRmx98, kProgValue), " ");
}

// A store that another program is writing can be read but not written: the editor loads the map,
// the port and the mode it names, logs each setting it cannot write and goes on; "Write File" still
// writes the map, tells that the settings keep naming the old one, and the settings keep what they
// held.
TEST(EditorLoad, AStoreThatCannotBeWrittenIsReadAndTheEditorGoesOn) {
  VelmoraScene scene;
  scene.Keyboard().Link(3);
  WriteMaps(scene, kRmx30);
  scene.Set(kRmx30, kProgValue, "1");
  scene.Set(kRmx30, kComValue, "COM3");
  const std::optional<std::string> ascii_map = scene.Setting(kRmx30, keyboards::kFnameaValue);
  const std::optional<std::string> direct_map = scene.Setting(kRmx30, keyboards::kFnameValue);
  quorvant::testing::StoreHolder writer(scene.Folder() / "settings.db", "BEGIN IMMEDIATE");
  ASSERT_TRUE(writer.Holds());
  ::testing::internal::CaptureStderr();
  scene.Open(kRmx30);
  const auto new_ascii_map = scene.Folder() / "new-ascii.kcf";
  scene.files.ScriptAnswer(QString::fromStdString(new_ascii_map.string()));
  Click(scene.Find<KeyButtonControl>("Command3_1"));
  scene.Find<QRadioButton>("Option1_0").click();
  const auto new_direct_map = scene.Folder() / "new-direct.kcf";
  scene.files.ScriptAnswer(QString::fromStdString(new_direct_map.string()));
  Click(scene.Find<KeyButtonControl>("Command3_1"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(scene.State().PortOpen[3], 1);
  EXPECT_EQ(scene.Received(), kAscii + kDirect);
  EXPECT_EQ(scene.Key(0).Caption(), "ascii");
  const std::string unnamed = ", but its name could not be saved in the settings. ";
  EXPECT_EQ(
      scene.boxes.Shown(),
      (std::vector<std::string>{"ASCII Mode",
                                "The key map was written to " + new_ascii_map.string() + unnamed +
                                    "The editor opens the key map it had next time.",
                                "DIRECT Mode",
                                "The key map was written to " + new_direct_map.string() + unnamed +
                                    "The keyboard service keeps the key map it had."}));
  for (const char* name : {"COM", "PROG", "FNAMEA", "FNAME"}) {
    EXPECT_NE(
        log.find(std::string("the setting ") + name + " of QUORVANT_KEYB30 could not be written"),
        std::string::npos)
        << log;
  }
  EXPECT_TRUE(std::filesystem::exists(new_ascii_map));
  EXPECT_TRUE(std::filesystem::exists(new_direct_map));
  writer.Release();
  EXPECT_EQ(scene.Setting(kRmx30, kComValue), "COM3");
  EXPECT_EQ(scene.Setting(kRmx30, kProgValue), "1");
  EXPECT_EQ(scene.Setting(kRmx30, keyboards::kFnameaValue), ascii_map);
  EXPECT_EQ(scene.Setting(kRmx30, keyboards::kFnameValue), direct_map);
}

}  // namespace
}  // namespace velmora::testing
