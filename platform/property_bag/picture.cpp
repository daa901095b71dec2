#include "platform/property_bag/picture.h"

#include <QImageReader>
#include <QPixmap>

namespace platform {

Picture Picture::Load(const QString& path) {
  QImageReader reader(path);
  if (!reader.canRead()) {
    return {};
  }
  const QByteArray format = reader.format();
  if (format != "ico" && format != "cur") {
    return FromBitmap(reader.read());
  }
  QIcon icon;
  do {
    const QImage frame = reader.read();
    if (frame.isNull()) {
      break;
    }
    icon.addPixmap(QPixmap::fromImage(frame));
  } while (reader.jumpToNextImage());
  return FromIcon(icon);
}

Picture Picture::FromIcon(const QIcon& icon) {
  Picture picture;
  if (!icon.isNull()) {
    picture.type_ = Type::kIcon;
    picture.icon_ = icon;
  }
  return picture;
}

Picture Picture::FromBitmap(const QImage& image) {
  Picture picture;
  if (!image.isNull()) {
    picture.type_ = Type::kBitmap;
    picture.bitmap_ = image;
  }
  return picture;
}

bool operator==(const Picture& a, const Picture& b) {
  if (a.type_ != b.type_) {
    return false;
  }
  switch (a.type_) {
    case Picture::Type::kIcon:
      return a.icon_.cacheKey() == b.icon_.cacheKey();
    case Picture::Type::kBitmap:
      return a.bitmap_ == b.bitmap_;
    default:
      return true;
  }
}

}  // namespace platform
