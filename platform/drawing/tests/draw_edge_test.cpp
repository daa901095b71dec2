#include "platform/drawing/draw_edge.h"

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "platform/drawing/system_colors.h"

namespace {

// Each pixel as one letter: H button highlight, L 3D light, S button shadow, D 3D dark shadow,
// . button face (untouched).
std::string Picture(const QImage& image) {
  const std::map<QRgb, char> letters = {
      {platform::GetSysColor(platform::kColorBtnHighlight), 'H'},
      {platform::GetSysColor(platform::kColor3DLight), 'L'},
      {platform::GetSysColor(platform::kColorBtnShadow), 'S'},
      {platform::GetSysColor(platform::kColor3DDkShadow), 'D'},
  };
  std::string text;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const auto found = letters.find(image.pixel(x, y));
      text += found == letters.end() ? '.' : found->second;
    }
    text += '\n';
  }
  return text;
}

QImage Face(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(1, 2, 3));
  return image;
}

struct EdgeCase {
  const char* name;
  unsigned edge;
  unsigned flags;
  QRect rect;
  std::vector<std::string> rows;
};

TEST(DrawEdgeTest, DrawsEachRingInItsColoursWithTheCornerRules) {
  const std::vector<EdgeCase> cases = {
      {"raised outer, soft",
       platform::kBdrRaisedOuter,
       platform::kBfRect | platform::kBfSoft,
       QRect(0, 0, 6, 5),
       {"HHHHHD", "H....D", "H....D", "H....D", "DDDDDD"}},
      {"raised outer",
       platform::kBdrRaisedOuter,
       platform::kBfRect,
       QRect(0, 0, 6, 5),
       {"LLLLLD", "L....D", "L....D", "L....D", "DDDDDD"}},
      {"raised both rings",
       platform::kEdgeRaised,
       platform::kBfRect,
       QRect(0, 0, 6, 5),
       {"LLLLLD", "LHHHSD", "LH..SD", "LSSSSD", "DDDDDD"}},
      {"sunken both rings, soft",
       platform::kEdgeSunken,
       platform::kBfRect | platform::kBfSoft,
       QRect(0, 0, 6, 5),
       {"DDDDDH", "DSSSLH", "DS..LH", "DLLLLH", "HHHHHH"}},
      {"lone inner ring on the border",
       platform::kBdrRaisedInner,
       platform::kBfRect,
       QRect(0, 0, 4, 3),
       {"HHHS", "H..S", "SSSS"}},
      {"top and left only",
       platform::kBdrRaisedOuter,
       platform::kBfTop | platform::kBfLeft,
       QRect(0, 0, 4, 3),
       {"LLLL", "L...", "L..."}},
      {"rectangle inside the image",
       platform::kBdrRaisedOuter,
       platform::kBfRect | platform::kBfSoft,
       QRect(1, 1, 3, 3),
       {".....", ".HHD.", ".H.D.", ".DDD.", "....."}},
      {"rectangle larger than the image",
       platform::kBdrRaisedOuter,
       platform::kBfRect | platform::kBfSoft,
       QRect(0, 0, 9, 9),
       {"HHHH", "H...", "H..."}},
      {"both outer kinds at once draw nothing",
       platform::kBdrRaisedOuter | platform::kBdrSunkenOuter,
       platform::kBfRect,
       QRect(0, 0, 3, 3),
       {"...", "...", "..."}},
  };
  for (const auto& c : cases) {
    QImage image = Face(static_cast<int>(c.rows.front().size()), static_cast<int>(c.rows.size()));
    platform::DrawEdge(image, c.rect, c.edge, c.flags);
    std::string expected;
    for (const auto& row : c.rows) {
      expected += row + '\n';
    }
    EXPECT_EQ(Picture(image), expected) << c.name;
  }
}

TEST(SystemColorsTest, UnknownIndexesAreBlack) {
  EXPECT_EQ(platform::GetSysColor(-1), qRgb(0, 0, 0));
  EXPECT_EQ(platform::GetSysColor(31), qRgb(0, 0, 0));
  EXPECT_EQ(platform::GetSysColor(platform::kColorBtnFace), qRgb(212, 208, 200));
}

}  // namespace
