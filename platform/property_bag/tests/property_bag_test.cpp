#include "platform/property_bag/property_bag.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyBagTest, KeysAreLowerCaseMatchedWithoutCaseAndKeptInWriteOrder) {
  platform::PropertyBag bag;
  bag.WriteProperty("InTray", true);
  bag.WriteProperty("TrayIcon", 7);
  bag.WriteProperty("cBhover", 0x8000000FU);
  bag.WriteProperty("INTRAY", false);

  EXPECT_EQ(bag.Keys(), QStringList({"intray", "trayicon", "cbhover"}));
  EXPECT_EQ(bag.ReadProperty("cBHover", 0), QVariant(0x8000000FU));
  EXPECT_EQ(bag.ReadProperty("intray", true), QVariant(false));
  EXPECT_TRUE(bag.Contains("TRAYICON"));
}

TEST(PropertyBagTest, ValueEqualToItsDefaultIsLeftOut) {
  platform::PropertyBag bag;
  bag.WriteProperty("CapAlign", 0, 2);
  bag.WriteProperty("Shape", 0, 0);
  bag.WriteProperty("Mode", 0);
  EXPECT_EQ(bag.Keys(), QStringList({"capalign", "mode"}));
  EXPECT_EQ(bag.ReadProperty("Shape", 5), QVariant(5));

  // Writing the default later drops the earlier value, so that loading gives the default.
  bag.WriteProperty("CapAlign", 2, 2);
  EXPECT_FALSE(bag.Contains("CapAlign"));
  EXPECT_EQ(bag.ReadProperty("CapAlign", 2), QVariant(2));
}

TEST(PropertyBagTest, MissingKeyReadsTheDefault) {
  const platform::PropertyBag bag;
  EXPECT_EQ(bag.ReadProperty("TrayTip", QString("tip")), QVariant(QString("tip")));
  EXPECT_FALSE(bag.ReadProperty("TrayTip").isValid());
}

}  // namespace
