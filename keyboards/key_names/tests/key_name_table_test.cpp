#include "keyboards/key_names/key_name_table.h"

#include <gtest/gtest.h>

#include <set>

namespace keyboards {
namespace {

TEST(KeyNameTable, NamesInTableOrder) {
  const auto table = KeyNameTable();
  const std::vector<std::pair<std::size_t, std::string>> rows = {
      {1, "Key F1"},        {16, "Key F16"},       {17, "Alt+ F1"},      {33, "Ctrl+ F1"},
      {48, "Ctrl+ F16"},    {49, "Key LButton"},   {57, "Key Shift"},    {59, "Key Menu"},
      {79, "Key Numlock"},  {80, "Key A"},         {105, "Key Z"},       {106, "Key 0"},
      {115, "Key 9"},       {116, "Alt+ A"},       {151, "Alt+ 9"},      {152, "Ctrl+ A"},
      {187, "Ctrl+ 9"},     {188, "KeyNumpad 0"},  {197, "KeyNumpad 9"}, {198, "KeyNumpad ENTER"},
      {203, "DIVISION(/)"}, {204, "Ctrl+Alt+Del"},
  };
  for (const auto& [row, name] : rows) {
    EXPECT_EQ(table[row - 1].name, name) << "row " << row;
  }
  std::set<std::string> names;
  for (const KeyName& key_name : table) {
    EXPECT_TRUE(names.insert(key_name.name).second) << key_name.name << " twice";
  }
}

TEST(KeyNameTable, FindsExactNamesOnly) {
  ASSERT_NE(FindKeyName("Key F10"), nullptr);
  EXPECT_EQ(FindKeyName("Key F10")->keys[0], 121);
  for (const char* no_name : {"key f5", "Key F5 ", " Key F5", "Key F17", "KeyNumpad  1", ""}) {
    EXPECT_EQ(FindKeyName(no_name), nullptr) << no_name;
  }
}

}  // namespace
}  // namespace keyboards
