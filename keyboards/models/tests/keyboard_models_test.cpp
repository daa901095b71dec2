#include "keyboards/models/keyboard_models.h"

#include <gtest/gtest.h>

#include <set>

#include "keyboards/key_map_file/key_map_file.h"

namespace keyboards {
namespace {

// The order is the programs' numbering, and the sections are the names the stored settings have.
TEST(KeyboardModels, KeepTheirOrderAndTheirStoredSections) {
  const std::pair<std::string_view, std::string_view> expected[] = {
      {"RMX-128", "QUORVANT_KEYB128"},
      {"RMX-98", "QUORVANT_KEYB98"},
      {"RMX-30", "QUORVANT_KEYB30"},
      {"Orinda 450", "QUORVANT_KEYB450"},
  };
  ASSERT_EQ(kModels.size(), std::size(expected));
  for (std::size_t row = 0; row < kModels.size(); ++row) {
    EXPECT_EQ(kModels[row].name, expected[row].first) << row;
    EXPECT_EQ(kModels[row].section, expected[row].second) << row;
  }
}

// A row copied for a new model and left half changed would share a name or a section.
TEST(KeyboardModels, NamesAndSectionsAreTheirOwn) {
  std::set<std::string_view> names;
  std::set<std::string_view> sections;
  for (const ModelFacts& model : kModels) {
    EXPECT_TRUE(names.insert(model.name).second) << model.name;
    EXPECT_TRUE(sections.insert(model.section).second) << model.section;
  }
}

// Velmora keeps the Orinda's positions from element 1 and the RMX key numbers from element 0; the
// service keeps both from element 1. A key map file holds no more keys than the largest model.
TEST(KeyboardModels, KeysFitTheTablesAndTheKeyMapFile) {
  for (const ModelFacts& model : kModels) {
    EXPECT_GT(model.key_count, 0u) << model.name;
    EXPECT_LT(model.key_count, kKeyTableSize) << model.name;
    EXPECT_LE(model.key_count, kKeyMapFileKeys) << model.name;
    if (model.key_codes == KeyCodes::kOrindaTable) {
      EXPECT_EQ(model.key_count, OrindaKeyCodes.size()) << model.name;
    }
    // The ASCII texts that a mode lets the user edit go into the keyboard's memory.
    EXPECT_TRUE(!model.has_mode || model.has_memory) << model.name;
  }
}

TEST(KeyboardModels, ServiceNumbersCountFromOneInTableOrder) {
  for (std::size_t row = 0; row < kModels.size(); ++row) {
    EXPECT_EQ(ServiceModel(ServiceModelNumber(row)), &kModels[row]) << row;
  }
  EXPECT_EQ(ServiceModel(0), nullptr);
  EXPECT_EQ(ServiceModel(kModelCount + 1), nullptr);
  EXPECT_EQ(ServiceModelNumber(ModelRow("RMX-128")), 1);
}

}  // namespace
}  // namespace keyboards
