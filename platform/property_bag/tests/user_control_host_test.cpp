#include "platform/property_bag/user_control_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "platform/property_bag/access_keys.h"

namespace {

using platform::UserControlHost;

TEST(UserControlHostTest, TheFormsAmbientChangesReachTheControlByNameOnlyWhenTheyChange) {
  UserControlHost form_side;
  const UserControlHost control_side = form_side;
  QStringList heard;
  control_side.SetAmbientChangedHandler([&heard](const QString& name) { heard << name; });

  form_side.SetBackColor(0x00FF00);
  form_side.SetBackColor(0x00FF00);
  form_side.SetUserMode(false);
  form_side.SetDisplayName("kxButtons_H1");
  form_side.SetDefault(true);
  form_side.SetDefault(true);
  form_side.SetCancel(true);

  EXPECT_EQ(heard, QStringList({"BackColor", "UserMode", "DisplayName", "DisplayAsDefault"}));
  EXPECT_EQ(control_side.Ambient().back_color, 0x00FF00u);
  EXPECT_FALSE(control_side.Ambient().user_mode);
  EXPECT_TRUE(control_side.Ambient().display_as_default);
  EXPECT_TRUE(control_side.IsDefault());
  EXPECT_TRUE(control_side.IsCancel());

  control_side.SetAmbientChangedHandler({});
  form_side.SetBackColor(0);
  EXPECT_EQ(heard.size(), 4);
}

TEST(UserControlHostTest, TheParentFormIsTheWindowWithItsFontAndBackColour) {
  QWidget form;
  QWidget frame(&form);
  QWidget control(&frame);
  EXPECT_EQ(platform::ContainerOf(control), &frame);
  EXPECT_EQ(platform::ParentFormOf(control), &form);
  EXPECT_EQ(platform::ParentFormBackColor(control), 0x8000000Fu);

  QFont font("DejaVu Sans", 11);
  form.setFont(font);
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, QColor(10, 20, 30));
  form.setPalette(palette);
  EXPECT_EQ(platform::ParentFormFont(control), font);
  EXPECT_EQ(platform::ParentFormBackColor(control), 0x1E140Au);
}

// A widget that takes every key it is given.
class KeyEater : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};

TEST(UserControlHostTest, AccessKeysEnterAndEscReachTheControlThatMayTakeThem) {
  QWidget form;
  form.resize(200, 100);
  QWidget control(&form);
  KeyEater other(&form);
  other.setFocusPolicy(Qt::StrongFocus);
  UserControlHost host;
  QList<int> pressed;
  platform::AccessKeyRouter router(control, host, [&pressed](int key) { pressed << key; });
  router.SetAccessKeys("s");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  QTest::keyClick(&form, Qt::Key_Return);
  QTest::keyClick(&form, Qt::Key_Escape);
  host.SetDefault(true);
  host.SetCancel(true);
  QTest::keyClick(&form, Qt::Key_Return);
  QTest::keyClick(&form, Qt::Key_Enter);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(pressed, QList<int>({'s', 13, 13, 27}));

  // A widget with the focus that handles Enter itself keeps it.
  other.setFocus();
  QTest::keyClick(&other, Qt::Key_Return);
  control.setEnabled(false);
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(pressed.size(), 4);
  EXPECT_EQ(router.AccessKeys(), "s");
}

}  // namespace
