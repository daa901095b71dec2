#include "platform/drawing/system_colors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TranslateColor, ReadsBgrValuesAndLooksUpSystemColors) {
  EXPECT_EQ(TranslateColor(65535), qRgb(255, 255, 0));
  EXPECT_EQ(TranslateColor(0x00FF0000), qRgb(0, 0, 255));
  EXPECT_EQ(TranslateColor(0x00123456), qRgb(0x56, 0x34, 0x12));
  EXPECT_EQ(TranslateColor(0x80000000u + kColorBtnFace), GetSysColor(kColorBtnFace));
  EXPECT_EQ(TranslateColor(0x80000063u), qRgb(0, 0, 0)) << "no such system colour";
}

}  // namespace
}  // namespace platform
