// "Read File" and "Write File" of the editors: key maps written and read back through the file
// dialog, the settings that name them, and files that are short, long, missing or unwritable.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>

#include "config/velmora/tests/velmora_scene.h"
#include "keyboards/key_map_file/key_map_file.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "testing/file_size_limit.h"

namespace velmora::testing {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A key map file of the lines given.
std::filesystem::path MapFile(VelmoraScene& scene, const std::vector<std::string>& lines) {
  const auto path = scene.Folder() / "map.kcf";
  EXPECT_TRUE(keyboards::WriteKeyMapFile(path, lines));
  return path;
}

void ReadFile(VelmoraScene& scene, const std::filesystem::path& path) {
  scene.files.ScriptAnswer(QString::fromStdString(path.string()));
  Click(scene.Find<KeyButtonControl>("Command3_0"));
}

void WriteFile(VelmoraScene& scene, const std::filesystem::path& path) {
  scene.files.ScriptAnswer(QString::fromStdString(path.string()));
  Click(scene.Find<KeyButtonControl>("Command3_1"));
}

// Write File, then Read File of the same file, gives every entry back, in each editor and mode;
// the setting of the mode names the file.
TEST(EditorFiles, WriteThenReadGivesEveryEntryBack) {
  const std::pair<KeyboardModel, bool> cases[] = {
      {kRmx128, false}, {kRmx128, true}, {kRmx98, false},    {kRmx98, true},
      {kRmx30, false},  {kRmx30, true},  {kOrinda450, false}};
  for (const auto& [model, ascii] : cases) {
    SCOPED_TRACE(std::to_string(model) + (ascii ? " ASCII" : " Direct"));
    VelmoraScene scene;
    if (model != kOrinda450) {
      scene.Set(model, keyboards::kProgValue, ascii ? "1" : "0");
    }
    scene.Open(model);
    const std::size_t boxes_at_load = scene.boxes.Shown().size();
    auto& map = ascii ? scene.State().AsciiText : scene.State().KeyFunction;
    const std::size_t first = FirstKeyElement(model);
    for (std::size_t element = first; element < first + FactsOf(model).key_count; ++element) {
      map[element] = "key " + std::to_string(element);
    }
    map[first] = ascii ? "a\rb" : "RUNcalc.exe /x";
    const auto written = map;
    const auto path = scene.Folder() / "Keyb1.kcf";
    WriteFile(scene, path);
    EXPECT_EQ(scene.Setting(model, ascii ? keyboards::kFnameaValue : keyboards::kFnameValue),
              path.string());
    map.fill("");
    ReadFile(scene, path);
    EXPECT_EQ(map, written);
    const int first_key = model == kOrinda450 ? 135 : 0;
    EXPECT_EQ(scene.Key(first_key).Caption(), ascii ? "a\rb" : "RUN");
    EXPECT_EQ(scene.Key(first_key).toolTip().toStdString(), written[first]);
    ASSERT_EQ(scene.files.Shown().size(), 2u);
    const platform::FileDialogSettings& settings = scene.files.Shown()[0].settings;
    EXPECT_EQ(scene.files.Shown()[0].kind, platform::FileDialogKind::kSave);
    EXPECT_EQ(scene.files.Shown()[1].kind, platform::FileDialogKind::kOpen);
    EXPECT_EQ(settings.file_name, "Keyb1.kcf");
    EXPECT_EQ(settings.filter, "All Files (*.*)|*.*|Dossaro Files(*.kcf)|*.kcf|");
    EXPECT_EQ(settings.filter_index, 2);
    EXPECT_EQ(settings.initial_folder, QCoreApplication::applicationDirPath());
    EXPECT_EQ(scene.boxes.Shown().size(), boxes_at_load);
  }
}

// A short file sets the keys it has lines for and shows the others again as they were; a long one
// is read as far as the model has keys. Program entries show "RUN", the rest whole.
TEST(EditorFiles, ShortAndLongFilesAndTheCaptionsOfWhatWasRead) {
  {
    VelmoraScene scene;
    scene.Open(kRmx98);
    scene.State().KeyFunction[10] = "old";
    std::vector<std::string> lines(10, "Key A");
    lines[1] = "RUNcalc.exe";
    lines[2] = "CAPKey A";
    lines[3] = "runx";
    ReadFile(scene, MapFile(scene, lines));
    EXPECT_EQ(scene.Key(0).Caption(), "Key A");
    EXPECT_EQ(scene.Key(1).Caption(), "RUN");
    EXPECT_EQ(scene.Key(1).toolTip(), "RUNcalc.exe");
    EXPECT_EQ(scene.Key(2).Caption(), "CAPKey A");
    EXPECT_EQ(scene.Key(3).Caption(), "runx");
    EXPECT_EQ(scene.Key(10).Caption(), "old");
    EXPECT_EQ(scene.State().KeyFunction[10], "old");
  }
  {
    VelmoraScene scene;
    scene.Open(kRmx128);
    std::vector<std::string> lines(130, "x");
    lines[127] = "key 128";
    lines[128] = "key 129";
    ReadFile(scene, MapFile(scene, lines));
    EXPECT_EQ(scene.State().KeyFunction[127], "key 128");
    EXPECT_EQ(scene.State().KeyFunction[128], "");
  }
  {
    VelmoraScene scene;
    scene.Open(kOrinda450);
    ReadFile(scene, MapFile(scene, {"one", "two"}));
    EXPECT_EQ(scene.State().KeyFunction[2], "two");
    EXPECT_EQ(scene.Key(29).Caption(), "two");
  }
}

// A cancel reads nothing, writes nothing and changes no setting; a file that cannot be written is
// told, and the old file, the map and the setting stay as they were.
TEST(EditorFiles, ACancelOrAFailedWriteChangesNothing) {
  VelmoraScene scene;
  scene.Open(kRmx98);
  scene.State().KeyFunction[0] = "Key F1";
  const auto old_map = MapFile(scene, std::vector<std::string>(98, "old"));
  const std::string old_bytes = Slurp(old_map);
  scene.Set(kRmx98, keyboards::kFnameValue, old_map.string());
  scene.files.ScriptAnswer(std::nullopt);
  Click(scene.Find<KeyButtonControl>("Command3_0"));
  scene.files.ScriptAnswer(std::nullopt);
  Click(scene.Find<KeyButtonControl>("Command3_1"));
  EXPECT_EQ(scene.State().KeyFunction[0], "Key F1");

  {
    quorvant::testing::FileSizeLimit limit(64);
    WriteFile(scene, old_map);
  }
  WriteFile(scene, scene.Folder() / "missing" / "Keyb1.kcf");

  EXPECT_EQ(Slurp(old_map), old_bytes);
  EXPECT_EQ(scene.Setting(kRmx98, keyboards::kFnameValue), old_map.string());
  EXPECT_EQ(scene.State().KeyFunction[0], "Key F1");
  ASSERT_EQ(scene.boxes.Shown().size(), 2u);
  EXPECT_EQ(scene.boxes.Shown()[0], "The key map could not be written to " + old_map.string() +
                                        ". The file and the settings are as they were.");
}

}  // namespace
}  // namespace velmora::testing
