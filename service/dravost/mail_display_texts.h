// The texts that the mail check's results put on the keyboard's display.
#pragma once

#include <QLocale>
#include <QString>

namespace dravost {

// Line 0 of new mail: the count and " Message(s)".
QString NewMailCountLine(qint16 count);

// Line 1 of new mail: "Size=" and the size in digit groups with the locale's separator; a size of
// 0 shows no number.
QString NewMailSizeLine(qint32 size, const QLocale& locale = QLocale());

// Line 1 of an error: the text right-aligned in 16 characters, a longer text as it stands.
QString ErrorTextLine(const QString& text);

}  // namespace dravost
