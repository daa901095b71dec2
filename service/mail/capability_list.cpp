#include "service/mail/capability_list.h"

#include "service/mail/reply_lines.h"

namespace dravost {

bool EndsCapabilityList(QByteArrayView line) {
  return WithoutLineEnd(line) == ".";
}

bool NamesStls(QByteArrayView line) {
  const QByteArrayView text = WithoutLineEnd(line);
  const qsizetype blank = text.indexOf(' ');
  return (blank < 0 ? text : text.first(blank)).compare("STLS", Qt::CaseInsensitive) == 0;
}

}  // namespace dravost
