#include "config/key_function_chooser/key_choice.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct Case {
  ChoiceRow row;
  const char* character;
  const char* key;
  bool caps_lock;
  const char* executable;
  const char* entry;
};

TEST(KeyChoiceText, EachRowMakesItsEntry) {
  const Case cases[] = {
      {kCharacterRow, "  a b  ", "Key F5", true, "x", "a b"},
      {kCharacterRow, "   ", "", false, "", ""},
      {kKeyRow, "a", "Key F5", true, "x", "CAPKey F5"},
      {kKeyRow, "a", "Key F5", false, "x", "Key F5"},
      {kKeyRow, "", "no such key ", true, "", "CAPno such key "},
      {kKeyRow, "", "", true, "", "CAP"},
      {kExecutableRow, "a", "Key F5", true, "  /opt/my tools/run.sh -x \"1\"",
       "RUN  /opt/my tools/run.sh -x \"1\""},
      {kExecutableRow, "", "", false, "", "RUN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyChoiceText(c.row, c.character, c.key, c.caps_lock, c.executable), c.entry);
  }
}

}  // namespace
}  // namespace velmora
