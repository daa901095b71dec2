#include "config/key_selection/key_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/testing/editor_controls.h"

namespace velmora {
namespace {

constexpr uint32_t kFace = kButtonFaceColor;

class KeySelectionTest : public ::testing::Test {
 protected:
  explicit KeySelectionTest(KeyboardModel model = kRmx98) : editor_(state_, model, {}) {}

  // The editors' plain left click in Direct mode with keys picked.
  void ClickAndChoose(const std::string& choice) {
    choice_ = choice;
    selection_.AssignToSelectedKeys(selection_.AskKeyFunction());
  }

  std::vector<int16_t> Selected() const {
    return {state_.SelectedKeys.begin(), state_.SelectedKeys.begin() + state_.SelectedCount};
  }

  ModuleState state_;
  testing::EditorControls editor_;
  std::string choice_;
  KeySelection selection_{state_, [this] { state_.KeyChoice = choice_; }};
};

TEST_F(KeySelectionTest, PickedKeysButTheDeselectedOneGetTheEntry) {
  state_.KeyFunction[11] = "Key A";
  for (int16_t key : {10, 11, 12}) {
    selection_.SelectKey(key);
  }
  selection_.DeselectKey(11);
  EXPECT_EQ(Selected(), (std::vector<int16_t>{10, 12}));
  EXPECT_EQ(editor_.Button(11).BackColor(), kFace);
  ClickAndChoose("Key F1");
  for (int16_t key : {10, 12}) {
    EXPECT_EQ(state_.KeyFunction[key], "Key F1");
    EXPECT_EQ(editor_.Button(key).Caption(), "Key F1");
    EXPECT_EQ(editor_.Button(key).BackColor(), kFace);
  }
  EXPECT_EQ(state_.KeyFunction[11], "Key A");
  EXPECT_EQ(state_.SelectedCount, 0);
}

TEST_F(KeySelectionTest, DeselectingAKeyNeverPickedGivesItTheSavedColour) {
  selection_.SelectKey(3);
  editor_.Button(40).SetBackColor(0x00123456);
  selection_.DeselectKey(40);
  EXPECT_EQ(editor_.Button(40).BackColor(), kFace);
  EXPECT_EQ(Selected(), std::vector<int16_t>{3});
}

// A key picked twice was highlighted when it was picked the second time; the colour it gets back
// is still its own.
TEST_F(KeySelectionTest, AKeyPickedTwiceGetsItsOwnColourBack) {
  selection_.SelectKey(5);
  selection_.SelectKey(5);
  selection_.SelectKey(6);
  selection_.DeselectKey(5);
  EXPECT_EQ(Selected(), std::vector<int16_t>{6});
  EXPECT_EQ(editor_.Button(5).BackColor(), kFace);

  selection_.SelectKey(7);
  selection_.SelectKey(7);
  ClickAndChoose("RUNcalc");
  EXPECT_EQ(editor_.Button(7).BackColor(), kFace);
  EXPECT_EQ(editor_.Button(6).BackColor(), kFace);
}

TEST_F(KeySelectionTest, ClosingTheChooserWithoutOkEmptiesThePickedKeys) {
  state_.KeyFunction[1] = "Key F5";
  editor_.Button(1).SetCaption("Key F5");
  selection_.SelectKey(1);
  ClickAndChoose("");
  EXPECT_EQ(state_.KeyFunction[1], "");
  EXPECT_EQ(editor_.Button(1).Caption(), "");
}

TEST_F(KeySelectionTest, The129thPickIsHighlightedButNotSelected) {
  state_.SelectedCount = kMaxSelectedKeys - 1;
  selection_.SelectKey(96);
  selection_.SelectKey(97);
  EXPECT_EQ(state_.SelectedCount, kMaxSelectedKeys);
  EXPECT_EQ(state_.SelectedKeys[kMaxSelectedKeys - 1], 96);
  EXPECT_EQ(editor_.Button(97).BackColor(), kHighlightColor);
}

class OrindaSelectionTest : public KeySelectionTest {
 protected:
  OrindaSelectionTest() : KeySelectionTest(kOrinda450) {}
};

TEST_F(OrindaSelectionTest, PositionsTakeTheEntry) {
  selection_.SelectKey(1);
  selection_.SelectKey(2);
  choice_ = "CAPKey A";
  selection_.AssignToSelectedOrindaKeys(selection_.AskKeyFunction());
  EXPECT_EQ(state_.KeyFunction[1], "CAPKey A");
  EXPECT_EQ(state_.KeyFunction[2], "CAPKey A");
  EXPECT_EQ(editor_.Button(2).Caption(), "CAPKey A");
  EXPECT_EQ(state_.KeyFunction[3], "");
}

}  // namespace
}  // namespace velmora
