#include "platform/file_dialog/file_dialog.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NameFilters, TakeThePairsOfTheFilterList) {
  EXPECT_EQ(NameFilters("All Files (*.*)|*.*|Dossaro Files(*.kcf)|*.kcf|"),
            (QStringList{"All Files (*.*) (*)", "Dossaro Files(*.kcf) (*.kcf)"}));
  EXPECT_EQ(NameFilters("Texts|*.txt; *.kcf|Orphan"), (QStringList{"Texts (*.txt *.kcf)"}));
  EXPECT_EQ(NameFilters("Nothing||"), QStringList{});
  EXPECT_EQ(NameFilters(""), QStringList{});
}

// Nobody can answer a dialog on the offscreen platform: the showing must not wait for ever.
TEST(QtFileDialog, WithoutADisplayIsACancelThatIsLogged) {
  QtFileDialog dialog;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(dialog.Show(FileDialogKind::kSave, {"Keyb1.kcf", "Key maps|*.kcf|", 1, "/tmp"}),
            std::nullopt);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("which file to save"), std::string::npos);
}

}  // namespace
}  // namespace platform
