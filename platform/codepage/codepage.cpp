#include "platform/codepage/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {

constexpr const char* kCodePage = "Windows-1252";

}  // namespace

QString FromAnsi(std::string_view bytes) {
  QStringDecoder decoder(kCodePage);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::string::size_type>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character beyond the basic plane is two QChars, and one character all the same.
    qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QStringEncoder encoder(kCodePage);
    QByteArray one = encoder.encode(QStringView(text).mid(i, length));
    bytes += one.size() == 1 && !encoder.hasError() ? one.at(0) : '?';
    i += length - 1;
  }
  return bytes;
}

}  // namespace platform
