#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/keyboard/testing/x_client_list.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/keyboard/top_level_windows.h"
#include "testing/scoped_environment.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Three windows of other programs, mapped in this order: one of another class, then two of the
// class "Notepad" spelled differently, the first of which names its process.
class XTopLevelWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP() << "no DISPLAY: these tests need an X server (scripts/test starts Xvfb)";
    }
    std::string error;
    other_ = XFocusWindow::Open(error, "Terminal");
    ASSERT_TRUE(other_) << error;
    upper_ = XFocusWindow::Open(error, "NOTEPAD");
    ASSERT_TRUE(upper_) << error;
    upper_->SetProcessId(4321);
    notepad_ = XFocusWindow::Open(error, "Notepad");
    ASSERT_TRUE(notepad_) << error;
    windows_ = OpenXTopLevelWindows(error);
    ASSERT_TRUE(windows_) << error;
  }

  std::unique_ptr<XFocusWindow> other_;
  std::unique_ptr<XFocusWindow> upper_;
  std::unique_ptr<XFocusWindow> notepad_;
  std::unique_ptr<TopLevelWindows> windows_;
};

TEST_F(XTopLevelWindowsTest, FindsTheFirstWindowOfTheClassWithoutRegardToCase) {
  EXPECT_EQ(windows_->FindByClass("Notepad"), upper_->Id());
  EXPECT_EQ(windows_->FindByClass("notepad"), upper_->Id());
  EXPECT_EQ(windows_->FindByClass("Terminal"), other_->Id());
  EXPECT_EQ(windows_->FindByClass("Note"), 0u);
  EXPECT_EQ(windows_->FindByClass("Notepad2"), 0u);

  EXPECT_EQ(windows_->ProcessOf(upper_->Id()), 4321u);
  EXPECT_EQ(windows_->ProcessOf(notepad_->Id()), 0u) << "no _NET_WM_PID";
  EXPECT_EQ(windows_->ProcessOf(0), 0u);
}

// A window manager's list says which windows are programs' and in what order; windows it does not
// list are not looked at.
TEST_F(XTopLevelWindowsTest, AWindowManagersListIsFollowed) {
  std::string error;
  {
    const auto listed = XClientList::Set({other_->Id(), notepad_->Id(), upper_->Id()}, error);
    ASSERT_TRUE(listed) << error;
    EXPECT_EQ(windows_->FindByClass("Notepad"), notepad_->Id());
  }
  {
    const auto listed = XClientList::Set({other_->Id()}, error);
    ASSERT_TRUE(listed) << error;
    EXPECT_EQ(windows_->FindByClass("Notepad"), 0u);
  }
  EXPECT_EQ(windows_->FindByClass("Notepad"), upper_->Id()) << "the list is gone";
}

TEST_F(XTopLevelWindowsTest, TheFocusMovesToTheWindowAndAKeyDownReachesItAlone) {
  ASSERT_TRUE(notepad_->HoldsFocus());
  windows_->SetFocus(0);
  EXPECT_TRUE(notepad_->HoldsFocus()) << "the focus never goes to no window";
  windows_->SetFocus(upper_->Id());
  EXPECT_TRUE(upper_->HoldsFocus());

  windows_->PostKeyDown(notepad_->Id(), 65);
  const auto presses = notepad_->WaitForKeyPresses(1, 5s);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].keysym, static_cast<unsigned long>(XK_a));
  EXPECT_TRUE(presses[0].synthetic);
  EXPECT_TRUE(upper_->WaitForKeyPresses(1, 100ms).empty()) << "the focus holder gets nothing";
}

// The server refuses what is asked of a window that is gone or not shown; the refusal ends
// nothing, and the connection goes on.
TEST_F(XTopLevelWindowsTest, AWindowGoneOrHiddenCostsTheRequestAlone) {
  const unsigned long gone = upper_->Id();
  upper_.reset();
  notepad_->Unmap();
  for (const unsigned long window : {gone, notepad_->Id()}) {
    windows_->SetFocus(window);
    windows_->PostKeyDown(window, 65);
    EXPECT_EQ(windows_->ProcessOf(window), 0u);
  }
  EXPECT_EQ(windows_->FindByClass("Notepad"), notepad_->Id()) << "a hidden window is still found";
  windows_->SetFocus(other_->Id());
  EXPECT_TRUE(other_->HoldsFocus());
}

TEST_F(XTopLevelWindowsTest, OnlyKeystrokesThroughXLookForWindows) {
  const struct {
    const char* backend;
    bool finds;
  } cases[] = {{nullptr, true}, {"x11", true}, {"uinput", false}, {"recorder", false}};
  for (const auto& c : cases) {
    quorvant::testing::ScopedEnvironment backend("QUORVANT_KEYBOARD", c.backend);
    EXPECT_EQ(OpenTopLevelWindows()->FindByClass("Notepad") != 0, c.finds)
        << (c.backend == nullptr ? "unset" : c.backend);
  }
  quorvant::testing::ScopedEnvironment no_display("DISPLAY", nullptr);
  std::string error;
  EXPECT_FALSE(OpenXTopLevelWindows(error));
  EXPECT_NE(error, "");
  const std::unique_ptr<TopLevelWindows> none = OpenTopLevelWindows();
  EXPECT_EQ(none->FindByClass("Notepad"), 0u);
  none->SetFocus(other_->Id());
  EXPECT_TRUE(notepad_->HoldsFocus());
}

}  // namespace
}  // namespace platform
