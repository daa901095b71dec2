#include <gtest/gtest.h>

#include "platform/keyboard/keyboard_input.h"
#include "platform/keyboard/virtual_key_table.h"

namespace platform {
namespace {

TEST(LayoutKeyFor, GivesTheUsLayoutKeyAndShift) {
  struct Case {
    char character;
    uint8_t virtual_key;
    bool shift;
  };
  const Case cases[] = {
      {'.', 0xBE, false},  {',', 0xBC, false},  {'-', 0xBD, false},  {'/', 0xBF, false},
      {';', 0xBA, false},  {':', 0xBA, true},   {'!', '1', true},    {'(', '9', true},
      {')', '0', true},    {'"', 0xDE, true},   {'\'', 0xDE, false}, {'~', 0xC0, true},
      {'\\', 0xDC, false}, {'|', 0xDC, true},   {'_', 0xBD, true},   {'+', 0xBB, true},
      {'3', '3', false},   {' ', 0x20, false},  {'a', 'A', false},   {'A', 'A', true},
      {'z', 'Z', false},   {'\t', 0x09, false}, {'\r', 0x0D, false},
  };
  for (const Case& c : cases) {
    std::optional<LayoutKey> key = LayoutKeyFor(static_cast<uint8_t>(c.character));
    ASSERT_TRUE(key.has_value()) << c.character;
    EXPECT_EQ(key->virtual_key, c.virtual_key) << c.character;
    EXPECT_EQ(key->shift, c.shift) << c.character;
  }
}

TEST(LayoutKeyFor, HasNoKeyForWhatTheLayoutCannotType) {
  for (uint8_t character : {0x00, 0x0A, 0x7F, 0x80, 0xA3, 0xE9, 0xFF}) {
    EXPECT_FALSE(LayoutKeyFor(character).has_value()) << int(character);
  }
}

// Whatever the layout answers, every backend must be able to press.
TEST(LayoutKeyFor, EveryKeyItGivesHasAnXKeyAndAnEvdevKey) {
  for (int character = 0; character < 256; ++character) {
    std::optional<LayoutKey> key = LayoutKeyFor(static_cast<uint8_t>(character));
    if (!key) {
      continue;
    }
    const VirtualKeyRow* row = FindVirtualKey(key->virtual_key);
    ASSERT_NE(row, nullptr) << character;
    EXPECT_NE(row->x_keysym, 0u) << character;
    EXPECT_NE(row->evdev_code, 0u) << character;
    EXPECT_NE(row->scan_code, 0u) << character;
  }
}

}  // namespace
}  // namespace platform
