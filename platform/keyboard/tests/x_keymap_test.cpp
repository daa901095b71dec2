#include "platform/keyboard/x_keymap.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Keycodes 8 to 15, two columns each.
XKeymap SmallKeymap() {
  const std::vector<unsigned long> keysyms = {
      0,
      0,  // 8: nothing
      XK_a,
      XK_A,  // 9
      XK_KP_End,
      XK_KP_1,  // 10: the numeric block's 1, with Num Lock only
      XK_Print,
      XK_Sys_Req,  // 11
      0,
      0,  // 12: nothing
      XK_Print,
      0,  // 13: evdev's KEY_PRINT (5 + 8)
      XK_KP_Decimal,
      XK_KP_Decimal,  // 14: the same whatever Num Lock says
      XK_KP_Home,
      XK_KP_7,  // 15
  };
  return XKeymap(8, 2, keysyms);
}

TEST(XKeymap, PlainKeysTypeTheirKeysymWhateverTheLocksSay) {
  const XKeymap keymap = SmallKeymap();
  struct Case {
    unsigned long keysym;
    unsigned evdev_code;
    unsigned plain;
    unsigned num_lock;
  };
  const Case cases[] = {
      {XK_a, 0, 9, 0},       {XK_A, 0, 0, 0},       // a second level: Shift's, not a key of its own
      {XK_KP_1, 0, 0, 10},   {XK_KP_End, 0, 0, 0},  // Num Lock turns it into KP_1
      {XK_Print, 0, 11, 0},  {XK_Print, 5, 13, 0},  // the key that evdev numbers so
      {XK_Print, 99, 11, 0}, {XK_KP_Decimal, 0, 14, 0}, {XK_KP_7, 0, 0, 15}, {XK_F13, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keymap.PlainKeyFor(c.keysym, c.evdev_code), c.plain) << c.keysym;
    EXPECT_EQ(keymap.NumLockKeyFor(c.keysym), c.num_lock) << c.keysym;
  }
}

TEST(XKeymap, EmptyKeysAndKeysLentToKeysymsCarryNothing) {
  XKeymap keymap = SmallKeymap();
  EXPECT_EQ(keymap.EmptyKeys(), (std::vector<unsigned>{8, 12}));
  EXPECT_EQ(keymap.KeysymAt(9, 1), XK_A);
  EXPECT_EQ(keymap.KeysymAt(16, 0), 0u) << "beyond the map";
  keymap.Blank(9);
  EXPECT_EQ(keymap.PlainKeyFor(XK_a), 0u);
  EXPECT_EQ(keymap.EmptyKeys(), (std::vector<unsigned>{8, 9, 12}));
  EXPECT_TRUE(XKeymap().EmptyKeys().empty());
}

TEST(KeysymOfCharacter, LatinOneOrUnicodeKeysymsAndNoneForControlsAndUndefinedBytes) {
  struct Case {
    uint8_t character;
    unsigned long keysym;
  };
  const Case cases[] = {
      {'a', XK_a},         {'~', XK_asciitilde},
      {0xE9, XK_eacute},   {0xC9, XK_Eacute},
      {0xA3, XK_sterling}, {0xA0, XK_nobreakspace},
      {0x80, 0x10020ac},  // euro sign
      {0x9F, 0x1000178},  // Y with diaeresis
      {0x81, 0},           {0x9D, 0},
      {'\n', 0},           {0x7F, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeysymOfCharacter(c.character), c.keysym) << int(c.character);
  }
}

}  // namespace
}  // namespace platform
