#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>

#include "platform/property_bag/property_bag.h"
#include "service/kx_buttons/caption_access_key.h"
#include "service/kx_buttons/kx_buttons_h.h"
#include "service/kx_buttons/tests/hosted_button.h"

namespace dravost {
namespace {

using testing::HostedButton;

platform::Picture Bitmap(int width = 20, int height = 10) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return platform::Picture::FromBitmap(image);
}

platform::Picture Icon() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return platform::Picture::FromIcon(QIcon(QPixmap::fromImage(image)));
}

platform::PropertyBag Saved(const kxButtons_H& button) {
  platform::PropertyBag bag;
  button.WriteProperties(bag);
  return bag;
}

// Every key of the bag with its value, as text.
QStringList Contents(const platform::PropertyBag& bag) {
  QStringList contents;
  for (const QString& key : bag.Keys()) {
    contents << key + "=" + bag.ReadProperty(key).toString();
  }
  return contents;
}

TEST(KxButtonsPropertiesTest, ANewButtonSavedAndLoadedKeepsItsDefaults) {
  HostedButton made;
  made.button->InitProperties();
  EXPECT_EQ(made.marks,
            QStringList({"Caption", "CapAlign", "Focus", "cFHover", "cBHover", "Font"}));
  const platform::PropertyBag bag = Saved(*made.button);
  EXPECT_EQ(bag.Keys(),
            QStringList({"caption", "font", "cgradient", "mode", "value", "imgsize", "cback"}));

  HostedButton loaded;
  ASSERT_FALSE(loaded.button->ReadProperties(bag).has_value());
  kxButtons_H& button = *loaded.button;
  EXPECT_EQ(button.Caption(), "kxButtons_H1");
  EXPECT_EQ(button.CaptionAlign(), 2);
  EXPECT_TRUE(button.ShowFocusRect());
  EXPECT_EQ(button.BackColor(), 0x8000000Fu);
  EXPECT_EQ(button.HoverBackColor(), 0x8000000Fu);
  EXPECT_EQ(button.HoverForeColor(), 0x80000012u);
  EXPECT_EQ(button.ForeColor(), 0x80000012u);
  EXPECT_EQ(button.GradientColor(), 0u);
  EXPECT_EQ(button.Font(), made.button->Font());
  EXPECT_EQ(Saved(button).Keys(), bag.Keys());
  EXPECT_EQ(button.PictureSize(), 0);
}

TEST(KxButtonsPropertiesTest, ACaptionAlignmentOtherThanCentreIsSavedAndCentreIsLeftOut) {
  for (const qint32 align : {0, 1, 2}) {
    HostedButton made;
    made.button->InitProperties();
    made.button->SetCaptionAlign(align);
    const platform::PropertyBag bag = Saved(*made.button);
    EXPECT_EQ(bag.Contains("CapAlign"), align != 2);
    HostedButton loaded;
    ASSERT_FALSE(loaded.button->ReadProperties(bag).has_value());
    EXPECT_EQ(loaded.button->CaptionAlign(), align);
  }
}

TEST(KxButtonsPropertiesTest, ValuesOutOfRangeChangeNothingAndMarkNothing) {
  const std::vector<std::pair<const char*, std::function<void(kxButtons_H&)>>> setters = {
      {"ButtonStyle 8", [](kxButtons_H& b) { b.SetButtonStyle(8); }},
      {"ButtonStyle -1", [](kxButtons_H& b) { b.SetButtonStyle(-1); }},
      {"Mode 3", [](kxButtons_H& b) { b.SetMode(3); }},
      {"PictureSize 5", [](kxButtons_H& b) { b.SetPictureSize(5); }},
      {"GradientMode -1", [](kxButtons_H& b) { b.SetGradientMode(-1); }},
      {"GradientMode 5", [](kxButtons_H& b) { b.SetGradientMode(5); }},
      {"CaptionAlign 3", [](kxButtons_H& b) { b.SetCaptionAlign(3); }},
      {"CaptionStyle 3", [](kxButtons_H& b) { b.SetCaptionStyle(3); }},
      {"CustomClick 9", [](kxButtons_H& b) { b.SetCustomClick(9); }},
      {"ButtonShape 9", [](kxButtons_H& b) { b.SetButtonShape(9); }},
      {"PictureAlign 6", [](kxButtons_H& b) { b.SetPictureAlign(6); }},
  };
  for (const auto& [name, set] : setters) {
    HostedButton hosted(false);
    hosted.button->InitProperties();
    const QStringList before = Contents(Saved(*hosted.button));
    hosted.marks.clear();
    set(*hosted.button);
    EXPECT_TRUE(hosted.marks.isEmpty()) << name;
    EXPECT_TRUE(hosted.boxes.Shown().empty()) << name;
    EXPECT_EQ(Contents(Saved(*hosted.button)), before) << name;
  }
}

// Each refusal explains itself while the form is designed and is silent when it runs.
TEST(KxButtonsPropertiesTest, RefusalsShowTheirMessagesInDesignModeOnly) {
  struct Case {
    const char* text;
    std::function<void(kxButtons_H&)> act;
  };
  const std::vector<Case> cases = {
      {"When button images are aligned top/bottom center, \r\nbutton captions can only be center "
       "aligned",
       [](kxButtons_H& b) {
         b.SetPicture(Bitmap());
         b.SetPictureAlign(4);
         b.SetCaptionAlign(0);
       }},
      {"This property has no effect unless the Button Shape is a custom shape.",
       [](kxButtons_H& b) { b.SetCustomClick(3); }},
      {"The Picture Property must be assigned first and must be a bitmap or JPEG.",
       [](kxButtons_H& b) { b.SetButtonShape(7); }},
      {"Icons cannot be used for custom buttons. Only use bitmaps or JPEGs.\r\nButton was "
       "changed to Rectangular shaped.",
       [](kxButtons_H& b) {
         b.SetPicture(Bitmap());
         b.SetButtonShape(8);
         b.SetPicture(Icon());
       }},
      {"The focus rectangle may appear on default buttons ONLY while in design mode, \r\nbut will "
       "not appear when the form is running.",
       [](kxButtons_H& b) { b.SetShowFocusRect(false); }},
      {"This property is not applicable for command button modes.",
       [](kxButtons_H& b) { b.SetValue(true); }},
      {"The picture size cannot be changed for Shaped buttons",
       [](kxButtons_H& b) {
         b.SetPicture(Bitmap());
         b.SetButtonShape(7);
         b.SetPictureSize(1);
       }},
  };
  for (const bool design : {true, false}) {
    for (const Case& c : cases) {
      HostedButton hosted(!design);
      hosted.button->InitProperties();
      hosted.host.SetDefault(true);
      c.act(*hosted.button);
      const auto& shown = hosted.boxes.Shown();
      if (design) {
        ASSERT_EQ(shown.size(), 1u) << c.text;
        EXPECT_EQ(shown[0], c.text);
        EXPECT_EQ(hosted.boxes.ShownStyles()[0].icon, platform::MessageBoxIcon::kInformation);
        EXPECT_FALSE(hosted.boxes.ShownStyles()[0].title.has_value());
      } else {
        EXPECT_TRUE(shown.empty()) << c.text;
      }
    }
  }
}

TEST(KxButtonsPropertiesTest, ValueIsForCheckAndOptionButtonsOnly) {
  HostedButton hosted;
  hosted.button->InitProperties();
  hosted.marks.clear();
  hosted.button->SetValue(true);
  EXPECT_FALSE(hosted.button->Value());
  EXPECT_TRUE(hosted.marks.isEmpty());

  hosted.button->SetMode(1);
  hosted.TakeEvents();
  hosted.button->SetValue(true);
  EXPECT_TRUE(hosted.button->Value());
  EXPECT_TRUE(hosted.TakeEvents().empty()) << "no Click";
  // Back to command mode clears it.
  hosted.button->SetMode(0);
  EXPECT_FALSE(hosted.button->Value());
}

TEST(KxButtonsPropertiesTest, ShapesCutFromThePictureNeedABitmap) {
  HostedButton hosted;
  kxButtons_H& button = *hosted.button;
  button.InitProperties();
  button.SetButtonShape(3);
  button.SetButtonShape(7);
  EXPECT_EQ(button.ButtonShape(), 3) << "no picture";
  button.SetPicture(Icon());
  button.SetButtonShape(8);
  EXPECT_EQ(button.ButtonShape(), 3) << "an icon";

  button.SetPicture(Bitmap());
  button.SetCaptionAlign(0);
  button.SetButtonShape(7);
  EXPECT_EQ(button.ButtonShape(), 7);
  EXPECT_EQ(button.PictureSize(), 4);
  EXPECT_EQ(button.CaptionAlign(), 2);

  button.SetPicture({});
  EXPECT_EQ(button.ButtonShape(), 0);
  button.SetPicture(Bitmap());
  button.SetButtonShape(8);
  button.SetPicture(Icon());
  EXPECT_EQ(button.ButtonShape(), 0);
}

TEST(KxButtonsPropertiesTest, TopAndBottomPicturesKeepTheCaptionCentred) {
  HostedButton hosted;
  kxButtons_H& button = *hosted.button;
  button.InitProperties();
  button.SetPictureAlign(4);
  for (const qint32 align : {0, 1, 2}) {
    button.SetCaptionAlign(align);
    EXPECT_EQ(button.CaptionAlign(), align) << "no picture";
  }
  button.SetPicture(Bitmap());
  button.SetPictureAlign(5);
  EXPECT_EQ(button.CaptionAlign(), 2);
  for (const qint32 align : {0, 1}) {
    button.SetCaptionAlign(align);
    EXPECT_EQ(button.CaptionAlign(), 2);
  }
}

TEST(KxButtonsPropertiesTest, FontStyleSetsAllThreeAttributes) {
  HostedButton hosted;
  hosted.button->InitProperties();
  hosted.button->SetFontStyle(14);
  EXPECT_EQ(hosted.button->FontStyle(), 14);
  EXPECT_TRUE(hosted.button->Font().bold());
  hosted.button->SetFontStyle(1);
  EXPECT_EQ(hosted.button->FontStyle(), 0);
  EXPECT_FALSE(hosted.button->Font().italic());
}

TEST(KxButtonsPropertiesTest, HoverColoursFollowTheFaceAndCaptionUntilLocked) {
  // A gradient button whose stored hover colour is not its gradient colour.
  HostedButton made;
  made.button->InitProperties();
  platform::PropertyBag bag = Saved(*made.button);
  bag.WriteProperty("Gradient", 2);
  bag.WriteProperty("cGradient", 0x00FF00);
  bag.WriteProperty("cBHover", 0x00FFFF);
  HostedButton hosted;
  kxButtons_H& button = *hosted.button;
  ASSERT_FALSE(button.ReadProperties(bag).has_value());
  button.SetBackColor(0x0000FF);
  EXPECT_EQ(button.HoverBackColor(), 0x00FF00u);
  EXPECT_EQ(button.HoverColorLocks(), 1);
  // Following the gradient colour, the hover colour locks nothing.
  button.SetHoverColorLocks(0);
  button.SetGradientColor(0x00AA00);
  EXPECT_EQ(button.HoverBackColor(), 0x00AA00u);
  EXPECT_EQ(button.HoverColorLocks(), 0);

  button.SetHoverColorLocks(3);
  const uint32_t hover_back = button.HoverBackColor();
  const uint32_t hover_fore = button.HoverForeColor();
  button.SetBackColor(0x111111);
  button.SetGradientColor(0x222222);
  button.SetGradientMode(0);
  button.SetForeColor(0x333333);
  EXPECT_EQ(button.HoverBackColor(), hover_back);
  EXPECT_EQ(button.HoverForeColor(), hover_fore);

  button.SetHoverColorLocks(0);
  EXPECT_EQ(button.HoverBackColor(), 0x111111u);
  EXPECT_EQ(button.HoverForeColor(), 0x333333u);
  button.SetForeColor(0x444444);
  EXPECT_EQ(button.HoverForeColor(), 0x444444u);
}

TEST(KxButtonsPropertiesTest, SettersMarkTheirBagKeysInOrder) {
  HostedButton hosted(false);
  kxButtons_H& button = *hosted.button;
  button.InitProperties();
  const std::vector<std::pair<std::function<void()>, QStringList>> cases = {
      {[&] { button.SetBackColor(0x0000FF); }, {"cBHover", "cBack"}},
      {[&] { button.SetHoverColorLocks(0); }, {"cBHover", "cFHover", "LockHover"}},
      {[&] { button.SetHoverForeColor(0x80000012); }, {}},
      {[&] { button.SetCaptionStyle(1); }, {"CapStyle"}},
      {[&] { button.SetMode(2); }, {"Mode"}},
      {[&] { button.SetValue(true); }, {"Value"}},
      {[&] { button.SetMode(0); }, {"Value", "Mode"}},
      {[&] { button.SetEnabled(true); }, {}},
      {[&] { button.SetEnabled(false); }, {"Enabled"}},
      {[&] { button.SetForeColor(0x333333); }, {"cFHover", "cFore"}},
      {[&] { button.SetResetDefaultColors(true); },
       {"cFHover", "cFore", "cGradient", "Gradient", "cBHover", "cFHover", "LockHover", "cGradient",
        "cBack"}},
  };
  for (const auto& [act, marks] : cases) {
    hosted.marks.clear();
    act();
    EXPECT_EQ(hosted.marks, marks) << marks.join(",").toStdString();
  }
  EXPECT_EQ(button.BackColor(), 0x8000000Fu);
  EXPECT_EQ(button.ForeColor(), 0x80000012u);
  EXPECT_FALSE(button.ResetDefaultColors());
}

TEST(KxButtonsPropertiesTest, ResetDefaultColorsDoesNothingAtRunTime) {
  HostedButton hosted;
  hosted.button->InitProperties();
  hosted.button->SetBackColor(0x123456);
  hosted.marks.clear();
  hosted.button->SetResetDefaultColors(true);
  EXPECT_EQ(hosted.button->BackColor(), 0x123456u);
  EXPECT_TRUE(hosted.marks.isEmpty());
}

TEST(KxButtonsPropertiesTest, TheCaptionsMarkerGivesTheAccessKey) {
  struct Case {
    const char* caption;
    const char* key;  // nullptr: none, the previous one stays
  };
  for (const Case& c :
       {Case{"&Apply", "A"}, Case{"Fish && Chips", nullptr}, Case{"Save&", ""}, Case{"&&&B", "B"},
        Case{"A&&&", ""}, Case{"&x && &y", "y"}, Case{"plain", nullptr}}) {
    const std::optional<QString> key = CaptionAccessKey(c.caption);
    EXPECT_EQ(key.has_value(), c.key != nullptr) << c.caption;
    if (c.key != nullptr) {
      EXPECT_EQ(*key, c.key) << c.caption;
    }
  }
  HostedButton hosted;
  hosted.button->SetCaption("&Apply");
  hosted.button->SetCaption("Fish && Chips");
  EXPECT_EQ(hosted.button->AccessKeys(), "A");
  hosted.button->SetCaption("Save&");
  EXPECT_EQ(hosted.button->AccessKeys(), "");
}

TEST(KxButtonsPropertiesTest, PictureSizeIsInEightPixelStepsFromSixteen) {
  HostedButton hosted;
  hosted.button->InitProperties();
  EXPECT_EQ(hosted.button->PictureSize(), 0);
  hosted.button->SetPictureSize(4);
  EXPECT_EQ(hosted.button->PictureSize(), 4);
  platform::PropertyBag bag = Saved(*hosted.button);
  bag.WriteProperty("ImgSize", QVariant::fromValue<qint16>(20));
  HostedButton odd;
  ASSERT_FALSE(odd.button->ReadProperties(bag).has_value());
  EXPECT_EQ(odd.button->PictureSize(), 0);
}

TEST(KxButtonsPropertiesTest, MousePointersAndIcons) {
  HostedButton hosted(false);
  kxButtons_H& button = *hosted.button;
  const platform::Picture icon = Icon();
  EXPECT_EQ(button.SetMousePointer(16), platform::InvalidPropertyValueError());
  EXPECT_EQ(button.SetMousePointer(70000), platform::InvalidPropertyValueError());
  EXPECT_FALSE(button.SetMousePointer(11).has_value());
  EXPECT_EQ(button.cursor().shape(), Qt::WaitCursor);
  hosted.marks.clear();
  button.SetMouseIcon(icon);
  EXPECT_EQ(button.MousePointer(), 99);
  EXPECT_EQ(hosted.marks, QStringList({"mPointer", "mIcon"}));
  EXPECT_EQ(button.cursor().shape(), Qt::BitmapCursor);

  button.SetMouseIcon(Bitmap());
  ASSERT_EQ(hosted.boxes.Shown().size(), 1u);
  EXPECT_EQ(hosted.boxes.Shown()[0], "Invalid picture");
  EXPECT_EQ(hosted.boxes.ShownStyles()[0].title, "Select .ico Or .cur Files Only");
  EXPECT_EQ(button.MouseIcon(), icon);

  HostedButton running;
  running.button->SetMouseIcon(Bitmap());
  EXPECT_TRUE(running.boxes.Shown().empty());
  EXPECT_TRUE(running.button->MouseIcon().IsNull());
}

TEST(KxButtonsPropertiesTest, ValuesOfTheWrongTypeEndTheLoadWithAnError) {
  HostedButton made;
  made.button->InitProperties();
  struct Case {
    const char* key;
    QVariant value;
    int error;
  };
  for (const Case& c :
       {Case{"Mode", QString("two"), 13}, Case{"Font", QString("Arial"), 13}, Case{"Image", 5, 13},
        Case{"Focus", QString("maybe"), 13}, Case{"ImgSize", 70000, 6},
        Case{"cBack", qlonglong(1) << 40, 6}, Case{"mPointer", 50, 380}}) {
    platform::PropertyBag bag = Saved(*made.button);
    bag.WriteProperty(c.key, c.value);
    HostedButton loaded;
    const auto error = loaded.button->ReadProperties(bag);
    ASSERT_TRUE(error.has_value()) << c.key;
    EXPECT_EQ(error->number, c.error) << c.key;
  }
}

TEST(KxButtonsPropertiesTest, OutOfRangeStoredValuesLoadAsTheyAreAndDrawSafely) {
  HostedButton made;
  made.button->InitProperties();
  platform::PropertyBag bag = Saved(*made.button);
  bag.WriteProperty("BackStyle", 12);
  bag.WriteProperty("Shape", -4);
  bag.WriteProperty("CapAlign", 9);
  bag.WriteProperty("Mode", QString("7"));
  bag.WriteProperty("Value", 1);
  bag.WriteProperty("cBack", 0xFFFFFFFFu);
  HostedButton loaded;
  loaded.Form().show();
  ASSERT_FALSE(loaded.button->ReadProperties(bag).has_value());
  EXPECT_EQ(loaded.button->ButtonStyle(), 12);
  EXPECT_EQ(loaded.button->ButtonShape(), -4);
  EXPECT_EQ(loaded.button->Mode(), 7);
  EXPECT_TRUE(loaded.button->Value());
  EXPECT_EQ(loaded.button->BackColor(), 0xFFFFFFFFu);
  loaded.button->Refresh();
}

TEST(KxButtonsPropertiesTest, OddPicturesCaptionsAndSizesAreHarmless) {
  HostedButton hosted;
  kxButtons_H& button = *hosted.button;
  hosted.Form().show();
  button.InitProperties();
  button.SetPicture(platform::Picture::Load("/nonexistent/picture.bmp"));
  button.SetPicture(platform::Picture::FromBitmap(QImage()));
  button.SetPicture(Bitmap(1, 1));
  button.SetCaption(QString("Wide ").repeated(20000));
  button.resize(0, 0);
  button.Refresh();
  button.resize(100000, 20);
  button.Refresh();
  button.resize(-5, 10);
  button.resize(60, 30);
  button.Refresh();
  EXPECT_EQ(button.hDC().SelectedBitmap().Width(), 60);
}

}  // namespace
}  // namespace dravost
