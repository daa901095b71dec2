#include "platform/keyboard/virtual_key_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keyboard/keyboard_input.h"

namespace platform {
namespace {

TEST(ScanCodeOf, GivesTheSetOneCodeWithoutPrefix) {
  struct Case {
    uint8_t virtual_key;
    uint8_t scan_code;
  };
  const Case cases[] = {
      {0x74, 0x3F},                                                                    // F5
      {0x7A, 0x57},                                                                    // F11
      {0x7C, 0x64},                                                                    // F13
      {0x87, 0x76},                                                                    // F24
      {'A', 0x1E},  {'Q', 0x10}, {'Z', 0x2C}, {'1', 0x02}, {'0', 0x0B}, {0x10, 0x2A},  // Shift
      {0x11, 0x1D},                                                                    // Control
      {0x12, 0x38},                                                                    // Alt
      {0x14, 0x3A},                                                                    // Caps Lock
      {0x0D, 0x1C},                                                                    // Return
      {0x2D, 0x52},  // Insert, sent with E0 by a PC keyboard
      {0x2E, 0x53},  // Delete
      {0x25, 0x4B},  // Left
      {0x60, 0x52},  // numeric block 0
      {0x6F, 0x35},  // numeric block divide
      {0xBE, 0x34},  // full stop
      {0xBA, 0x27},  // semicolon
      {0x01, 0x00},  // left mouse button: no key
      {0x07, 0x00},  // unassigned
      {0xFF, 0x00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScanCodeOf(c.virtual_key), c.scan_code) << "virtual key " << int(c.virtual_key);
  }
}

TEST(VirtualKeyTable, RowsAreFoundByTheirCodeAndNamedOnce) {
  std::set<std::string> names;
  for (const VirtualKeyRow& row : VirtualKeyRows()) {
    EXPECT_EQ(FindVirtualKey(row.virtual_key), &row);
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
  }
  EXPECT_EQ(FindVirtualKey(0x74)->name, std::string("F5"));
}

}  // namespace
}  // namespace platform
