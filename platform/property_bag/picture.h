#pragma once

#include <QIcon>
#include <QImage>
#include <QMetaType>
#include <QString>

namespace platform {

// A picture object as user controls take it in their picture properties and keep it in the
// property bag: no picture, a bitmap or an icon, with the platform's picture type numbers. Copies
// share the picture; two pictures are equal when they are copies of one another or, for bitmaps,
// hold the same pixels. Making an icon needs a running QGuiApplication.
class Picture {
 public:
  enum class Type { kNone = 0, kBitmap = 1, kMetafile = 2, kIcon = 3 };

  // No picture.
  Picture() = default;

  // The picture in an image file: an icon from an icon or cursor file (every size it holds), a
  // bitmap from any other image format that can be read; no picture when the file is missing or
  // cannot be read as an image.
  static Picture Load(const QString& path);
  // An icon picture; a null icon gives no picture.
  static Picture FromIcon(const QIcon& icon);
  // A bitmap picture; a null image gives no picture.
  static Picture FromBitmap(const QImage& image);

  Type PictureType() const { return type_; }
  bool IsNull() const { return type_ == Type::kNone; }
  // The icon of an icon picture; a null icon for any other.
  QIcon Icon() const { return icon_; }
  // The image of a bitmap picture; a null image for any other.
  QImage Bitmap() const { return bitmap_; }

  friend bool operator==(const Picture& a, const Picture& b);

 private:
  Type type_ = Type::kNone;
  QIcon icon_;
  QImage bitmap_;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::Picture)
