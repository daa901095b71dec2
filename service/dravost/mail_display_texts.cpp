#include "mail_display_texts.h"

namespace dravost {

namespace {

constexpr int kDisplayWidth = 16;

}  // namespace

QString NewMailCountLine(qint16 count) {
  return QString::number(count) + " Message(s)";
}

QString NewMailSizeLine(qint32 size, const QLocale& locale) {
  if (size == 0) {
    return "Size=";
  }
  QLocale grouped = locale;
  grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
  return "Size=" + grouped.toString(size);
}

QString ErrorTextLine(const QString& text) {
  return text.rightJustified(kDisplayWidth, ' ');
}

}  // namespace dravost
