// The host views: texts into words 0 to 6 of a window set, the kind text into word 7, alternating
// over every view; the set chosen by the slot text in ThreadMode 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvanta/corvanta.h"
#include "corvanta/tests/ecrsim_process.h"

namespace corvanta {
namespace {

using testing::RecordingHost;

// Window word of a set: set s, word w is 100 * (s + 1) + w.
int32_t Window(int set, int word) {
  return 100 * (set + 1) + word;
}

void SetWindows(int set) {
  createThrTH("", Window(set, 0), Window(set, 1), Window(set, 2), Window(set, 3), Window(set, 4),
              Window(set, 5), Window(set, 6), Window(set, 7), Window(set, 8), Window(set, 9),
              Window(set, 10), Window(set, 11), 0, 0, set);
}

// Sets 0 and 3 have windows; the run is stopped, so no thread starts.
class HostViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcStatus(0, 0);
    SetWindows(0);
    SetWindows(3);
  }
  RecordingHost host_;
};

TEST_F(HostViewsTest, TheKindTextAlternatesOverEveryViewFromTheOneEndingInTwo) {
  EXPECT_EQ(PaymentView("X", "Y", "Z", "0"), 1);
  EXPECT_EQ(TransCloseView("a", "b", "c", "0", "e"), 1);
  std::vector<RecordingHost::WindowText> expected = {
      {Window(0, 0), "X"},    {Window(0, 1), "Y"}, {Window(0, 2), "Z"},   {Window(0, 3), "0"},
      {Window(0, 7), "PAY2"}, {Window(0, 0), "a"}, {Window(0, 1), "b"},   {Window(0, 2), "c"},
      {Window(0, 3), "0"},    {Window(0, 4), "e"}, {Window(0, 7), "CLS1"}};
  EXPECT_EQ(host_.Texts(), expected);
  host_.Clear();
  SendDptSaleView("1", "2", "3", "4", "5", "6", "7");
  SendPluSaleView("1", "2", "3", "4", "5", "6", "7");
  DMView("1", "2", "3", "4", "5", "6", "7");
  EXPECT_EQ(host_.TextsOf(Window(0, 7)), (std::vector<std::string>{"DPT2", "PLU1", "DMT2"}));
}

TEST_F(HostViewsTest, InThreadModeOneTheSlotTextChoosesTheSet) {
  ProcStatus(0, 1);
  EXPECT_EQ(SendPluSaleView("c", "d", "v", "p", "x", "3", "b"), 1);
  EXPECT_EQ(DMView("a", "b", "c", "3 ", nullptr, "f", "g"), 1);
  for (const RecordingHost::WindowText& text : host_.Texts()) {
    EXPECT_GE(text.window, Window(3, 0)) << text;
    EXPECT_LE(text.window, Window(3, 7)) << text;
  }
  EXPECT_EQ(host_.TextsOf(Window(3, 5)), (std::vector<std::string>{"3", "f"}));
  EXPECT_EQ(host_.TextsOf(Window(3, 4)), (std::vector<std::string>{"x", ""}));
  // A slot text naming no set writes nothing.
  host_.Clear();
  for (const char* slot : std::vector<const char*>{"9", "-1", "x", nullptr}) {
    bool reads_zero = slot == nullptr || std::string(slot) == "x";
    EXPECT_EQ(PaymentView("a", "b", "c", slot), reads_zero ? 1 : 0)
        << (slot != nullptr ? slot : "null");
  }
  // "x" and null read as slot 0.
  for (const RecordingHost::WindowText& text : host_.Texts()) {
    EXPECT_LE(text.window, Window(0, 7)) << text;
  }
  ProcStatus(0, 0);
}

TEST(HostViewsWithoutSinkTest, AViewThatReachesNoWindowGivesZero) {
  EXPECT_EQ(TransCloseView("a", "b", "c", "0", "e"), 0);
}

}  // namespace
}  // namespace corvanta
