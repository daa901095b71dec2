#include "service/control_resizer/control_resizer.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/message_box/testing/scripted_message_box.h"

namespace dravost {
namespace {

// A form of the test at 15 twips to the pixel, without a frame, so that its size is its frame's:
// its children by their tags and pixel geometry, in the order they were made.
class ControlResizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(form_.logicalDpiX(), 96);
    ASSERT_EQ(form_.logicalDpiY(), 96);
    form_.resize(400, 300);  // 6000 by 4500 twips
  }

  QWidget* Child(const char* tag, QRect geometry, QWidget* parent = nullptr) {
    auto* child = new QWidget(parent != nullptr ? parent : &form_);
    child->setProperty("Tag", QString::fromLatin1(tag));
    child->setGeometry(geometry);
    return child;
  }

  platform::ScriptedMessageBox boxes_;
  ControlResizer resizer_{boxes_};
  QWidget form_{nullptr, Qt::FramelessWindowHint};
};

TEST_F(ControlResizerTest, NothingMovesBeforeInitResizer) {
  QWidget* child = Child("1111", {40, 30, 80, 60});
  form_.resize(500, 360);
  resizer_.FormResized(form_);
  EXPECT_EQ(child->geometry(), QRect(40, 30, 80, 60));
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_FALSE(resizer_.Initialized());
}

// The form grows by 100 by 60 pixels (1500 by 900 twips); each character of a tag rules one value.
TEST_F(ControlResizerTest, EachTagCharacterRulesItsValue) {
  const struct {
    const char* tag;
    QRect before;
    QRect after;
  } children[] = {
      {"1111", {40, 30, 80, 60}, {50, 36, 100, 72}},     // scaled 1.25 across, 1.2 down
      {"0022", {10, 10, 100, 50}, {10, 10, 200, 110}},   // grows with the form
      {"2200", {300, 250, 50, 20}, {400, 310, 50, 20}},  // keeps to the right and bottom edges
      {"3333", {5, 5, 5, 5}, {105, 65, 105, 65}},
      {"", {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"0000", {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"12", {40, 30, 80, 60}, {50, 90, 80, 60}},  // no third and fourth character
      {"2 2\xff", {1, 2, 3, 4}, {101, 2, 103, 4}},
      {"22222", {1, 2, 3, 4}, {101, 62, 103, 64}},  // the fifth character is no rule
      {"a1b2", {1, 30, 3, 4}, {1, 36, 3, 64}},
      {"1111", {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  std::vector<QWidget*> made;
  for (const auto& child : children) {
    made.push_back(Child(child.tag, child.before));
  }
  // A timer has no geometry: its rules are passed by and the loop goes on; so is a frame's child.
  auto* timer = new QTimer(&form_);
  timer->setProperty("Tag", "2222");
  QWidget* frame = Child("0022", {0, 0, 100, 100});
  QWidget* inner = Child("2200", {10, 10, 20, 20}, frame);

  resizer_.InitResizer(form_, 0, 0);
  EXPECT_EQ(resizer_.LastWidth(), 6000);
  EXPECT_EQ(resizer_.LastHeight(), 4500);
  form_.resize(500, 360);
  resizer_.FormResized(form_);

  for (std::size_t i = 0; i < std::size(children); ++i) {
    EXPECT_EQ(made[i]->geometry(), children[i].after) << "tag \"" << children[i].tag << "\"";
  }
  EXPECT_EQ(frame->geometry(), QRect(0, 0, 200, 160));
  EXPECT_EQ(inner->geometry(), QRect(110, 70, 20, 20));
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_EQ(resizer_.LastWidth(), 7500);
  EXPECT_EQ(resizer_.LastHeight(), 5400);
}

TEST_F(ControlResizerTest, RuleThreeStopsAtZeroWhereRuleTwoGoesBelow) {
  QWidget* three = Child("3300", {1, 1, 10, 10});
  QWidget* two = Child("2200", {1, 1, 10, 10});
  resizer_.InitResizer(form_, 0, 0);
  form_.resize(398, 298);  // 30 twips less each way: 15 - 30 = -15
  resizer_.FormResized(form_);
  EXPECT_EQ(three->pos(), QPoint(0, 0));
  EXPECT_EQ(two->pos(), QPoint(-1, -1));
}

// A width below 0 is refused by the toolkit: the box shows the error and the call ends there,
// leaving the controls after it and the remembered size as they were.
TEST_F(ControlResizerTest, AnErrorItDoesNotExpectIsShownAndEndsTheCall) {
  const struct {
    const char* tag;
    QRect geometry;
    int from_width, to_width;  // pixels
    const char* box;
  } cases[] = {
      {"0020", {0, 0, 50, 10}, 400, 300, "Error 380\r\nInvalid property value"},
      // Scaled by 100000 from a form remembered 1 pixel wide: beyond 32 bits.
      {"1000", {100000, 0, 10, 10}, 1, 2000, "Error 6\r\nOverflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.resize(c.from_width, 300);
    auto* failing = new QWidget(&form);
    failing->setProperty("Tag", c.tag);
    failing->setGeometry(c.geometry);
    auto* after = new QWidget(&form);
    after->setProperty("Tag", "2222");
    after->setGeometry(10, 10, 10, 10);
    platform::ScriptedMessageBox boxes;
    ControlResizer resizer(boxes);
    resizer.InitResizer(form, 0, 0);
    const int32_t remembered = resizer.LastWidth();
    form.resize(c.to_width, 300);
    resizer.FormResized(form);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{c.box});
    ASSERT_EQ(boxes.ShownStyles().size(), 1u);
    EXPECT_EQ(boxes.ShownStyles()[0].icon, platform::MessageBoxIcon::kWarning);
    EXPECT_FALSE(boxes.ShownStyles()[0].title);
    EXPECT_EQ(failing->geometry(), c.geometry);
    EXPECT_EQ(after->geometry(), QRect(10, 10, 10, 10));
    EXPECT_EQ(resizer.LastWidth(), remembered);
  }
}

TEST_F(ControlResizerTest, TheFormKeepsItsMinimums) {
  const struct {
    int32_t min_width, min_height;
    QSize shrunk, kept;
  } cases[] = {
      {6000, 4500, {200, 100}, {400, 300}},
      {3000, 1500, {0, 0}, {200, 100}},
      {-5, -5, {0, 0}, {0, 0}},
      {INT32_MAX, INT32_MAX, {10, 10}, {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}},
  };
  for (const auto& c : cases) {
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.resize(400, 300);
    auto* child = new QWidget(&form);
    child->setProperty("Tag", "0033");
    child->setGeometry(0, 0, 50, 50);
    resizer_.InitResizer(form, c.min_width, c.min_height);
    form.resize(c.shrunk);
    resizer_.FormResized(form);
    EXPECT_EQ(form.size(), c.kept) << c.min_width;
    EXPECT_TRUE(boxes_.Shown().empty()) << c.min_width;
  }
}

TEST_F(ControlResizerTest, AMinimisedFormChangesNothingUntilItComesBackMaximised) {
  QWidget* child = Child("2222", {10, 10, 10, 10});
  resizer_.InitResizer(form_, 0, 0);

  form_.setWindowState(Qt::WindowMinimized);
  resizer_.FormResized(form_);
  EXPECT_TRUE(resizer_.WasMinimized());
  form_.setWindowState(Qt::WindowNoState);
  form_.resize(500, 360);
  resizer_.FormResized(form_);
  EXPECT_FALSE(resizer_.WasMinimized());
  EXPECT_EQ(child->geometry(), QRect(10, 10, 10, 10)) << "restored: nothing moves";
  EXPECT_EQ(resizer_.LastWidth(), 6000);

  form_.setWindowState(Qt::WindowMinimized);
  resizer_.FormResized(form_);
  form_.setWindowState(Qt::WindowMaximized);
  resizer_.FormResized(form_);
  EXPECT_EQ(child->geometry(), QRect(110, 70, 110, 70)) << "against the size before the minimise";
  EXPECT_EQ(resizer_.LastWidth(), 7500);
}

// A remembered width of 0 fails the division; the statement after it scales by the ratio that the
// control before left, 0 at the start.
TEST_F(ControlResizerTest, ARememberedSizeOfZeroScalesByTheRatioBefore) {
  form_.resize(0, 300);
  QWidget* first = Child("1", {20, 0, 10, 10});
  QWidget* downward = Child("01", {0, 60, 10, 10});  // 900 of 4500 twips: 0.2
  QWidget* across = Child("1", {20, 0, 10, 10});
  resizer_.InitResizer(form_, 0, 0);
  EXPECT_EQ(resizer_.LastWidth(), 0);
  form_.resize(400, 300);
  resizer_.FormResized(form_);
  EXPECT_EQ(first->x(), 0);
  EXPECT_EQ(downward->y(), 60);
  EXPECT_EQ(across->x(), 80) << "6000 twips times 0.2";
  EXPECT_DOUBLE_EQ(resizer_.ScaleRatio(), 0.2);
  EXPECT_TRUE(boxes_.Shown().empty());
}

}  // namespace
}  // namespace dravost
