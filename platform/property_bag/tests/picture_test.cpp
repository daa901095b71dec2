#include "platform/property_bag/picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>

#include "platform/property_bag/property_bag.h"

namespace {

class PictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "picture_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }

  QString Write(const QString& name, const QImage& image, const char* format) {
    const QString path = dir_.filePath(name);
    QImageWriter writer(path, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return path;
  }

  static QImage Square(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
  }

  QTemporaryDir dir_;
};

TEST_F(PictureTest, IconFilesGiveIconsAndOtherImagesBitmaps) {
  const platform::Picture icon = platform::Picture::Load(Write("a.ico", Square(Qt::red), "ico"));
  EXPECT_EQ(icon.PictureType(), platform::Picture::Type::kIcon);
  EXPECT_FALSE(icon.Icon().isNull());
  EXPECT_EQ(icon.Icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));

  for (const char* format : {"png", "bmp"}) {
    const platform::Picture bitmap =
        platform::Picture::Load(Write(QString("b.") + format, Square(Qt::blue), format));
    EXPECT_EQ(bitmap.PictureType(), platform::Picture::Type::kBitmap) << format;
    EXPECT_TRUE(bitmap.Icon().isNull()) << format;
    EXPECT_EQ(bitmap.Bitmap().pixelColor(8, 8), QColor(Qt::blue)) << format;
  }
}

TEST_F(PictureTest, MissingOrBrokenFilesGiveNoPicture) {
  QFile broken(dir_.filePath("broken.ico"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\0\0\1\0\1\0garbage", 14);
  broken.close();

  for (const QString& path : {dir_.filePath("missing.ico"), broken.fileName(), dir_.path()}) {
    const platform::Picture picture = platform::Picture::Load(path);
    EXPECT_TRUE(picture.IsNull()) << path.toStdString();
    EXPECT_EQ(picture.PictureType(), platform::Picture::Type::kNone);
  }
  EXPECT_TRUE(platform::Picture::FromIcon(QIcon()).IsNull());
  EXPECT_TRUE(platform::Picture::FromBitmap(QImage()).IsNull());
}

TEST_F(PictureTest, PicturesKeepTheirIdentityInTheBag) {
  const platform::Picture icon = platform::Picture::Load(Write("a.ico", Square(Qt::red), "ico"));
  const platform::Picture other = platform::Picture::Load(Write("b.ico", Square(Qt::red), "ico"));
  platform::PropertyBag bag;
  bag.WriteProperty("TrayIcon", QVariant::fromValue(icon));
  bag.WriteProperty("Image", QVariant::fromValue(platform::Picture()),
                    QVariant::fromValue(platform::Picture()));

  EXPECT_EQ(bag.ReadProperty("TrayIcon").value<platform::Picture>(), icon);
  EXPECT_FALSE(bag.ReadProperty("TrayIcon").value<platform::Picture>() == other);
  EXPECT_EQ(platform::Picture::FromBitmap(Square(Qt::blue)),
            platform::Picture::FromBitmap(Square(Qt::blue)));
  EXPECT_FALSE(bag.Contains("Image"));
  EXPECT_TRUE(bag.ReadProperty("Image").value<platform::Picture>().IsNull());
}

}  // namespace
