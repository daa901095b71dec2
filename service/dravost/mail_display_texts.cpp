#include "service/dravost/mail_display_texts.h"

#include "keyboards/frames/display_line_frame.h"

namespace dravost {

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
  return text.rightJustified(static_cast<qsizetype>(keyboards::kDisplayWidth), ' ');
}

}  // namespace dravost
