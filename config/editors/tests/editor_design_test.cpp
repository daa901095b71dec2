#include "config/editors/editor_design.h"

#include <gtest/gtest.h>

#include <set>

#include "keyboards/orinda/orinda_key_codes.h"

namespace velmora {
namespace {

// The editor's load hands element e of the per-key tables the button whose index the model's key
// codes give: a design needs exactly those buttons, each once, and none that overlap.
TEST(EditorDesign, EveryModelHasAFormWithAButtonPerKey) {
  for (std::size_t row = 0; row < keyboards::kModels.size(); ++row) {
    const auto model = static_cast<KeyboardModel>(row);
    const keyboards::ModelFacts& facts = FactsOf(model);
    const EditorDesign& design = EditorDesignOf(model);
    EXPECT_EQ(design.model, model) << facts.name;
    EXPECT_FALSE(design.form_name.empty()) << facts.name;

    std::set<int16_t> expected;
    for (std::size_t key = 0; key < facts.key_count; ++key) {
      expected.insert(facts.key_codes == keyboards::KeyCodes::kOrindaTable
                          ? keyboards::OrindaKeyCodes[key]
                          : static_cast<int16_t>(key));
    }
    std::set<int16_t> indices;
    for (const KeyPlace& key : design.keys) {
      EXPECT_TRUE(indices.insert(key.index).second) << facts.name << " button " << key.index;
      for (const KeyPlace& other : design.keys) {
        EXPECT_TRUE(&key == &other || !key.place.intersects(other.place))
            << facts.name << " buttons " << key.index << " and " << other.index;
      }
    }
    EXPECT_EQ(indices, expected) << facts.name;
  }
}

}  // namespace
}  // namespace velmora
