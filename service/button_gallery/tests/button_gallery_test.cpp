#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/scratch_folder.h"

namespace {

TEST(ButtonGalleryTest, WritesTheLayerTestCardTheOverviewAndASheetPerLook) {
  const std::string program = BUTTON_GALLERY_PROGRAM;
  quorvant::testing::ScratchFolder folder;
  const std::filesystem::path out = folder.Path() / "gallery";
  const std::string command = program + " '" + out.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const QImage card(QString::fromStdString((out / "layer-test-card.png").string()));
  ASSERT_FALSE(card.isNull());
  EXPECT_EQ(card.size(), QSize(960, 720));
  // Each pixel of the card is a 2 by 2 square.
  for (int y = 0; y < card.height(); y += 37) {
    for (int x = 0; x < card.width(); x += 41) {
      const int left = x - x % 2;
      const int top = y - y % 2;
      ASSERT_EQ(card.pixel(left, top), card.pixel(left + 1, top + 1)) << x << "," << y;
    }
  }
  // The overview: eight looks in rows, each cell a face on the sheet's white paper.
  const QImage overview(QString::fromStdString((out / "button-overview.png").string()));
  ASSERT_FALSE(overview.isNull());
  for (int style = 0; style <= 7; ++style) {
    EXPECT_TRUE(std::filesystem::exists(out / ("button-style-" + std::to_string(style) + ".png")));
  }
  // The on-screen keyboard's window, whose lock key shows the letters' capitals.
  const QImage keyboard(QString::fromStdString((out / "onscreen-keyboard.png").string()));
  const QImage locked(QString::fromStdString((out / "onscreen-keyboard-lock.png").string()));
  ASSERT_FALSE(keyboard.isNull());
  EXPECT_EQ(keyboard.size(), QSize(683, 287));
  EXPECT_EQ(locked.size(), keyboard.size());
  EXPECT_NE(locked, keyboard);
  EXPECT_NE(std::system((program + " 2>/dev/null").c_str()), 0) << "a folder is needed";
}

}  // namespace
