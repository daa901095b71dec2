#include "service/mail/stat_reply.h"

#include <limits>

#include "service/mail/reply_lines.h"

namespace dravost {

namespace {

constexpr qsizetype kCountStart = 4;

// The decimal number in text, capped at limit; 0 when the text is not all digits.
template <typename Integer>
Integer DecimalCapped(QByteArrayView text) {
  constexpr Integer kLimit = std::numeric_limits<Integer>::max();
  if (text.isEmpty()) {
    return 0;
  }
  Integer value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') {
      return 0;
    }
    const int digit_value = digit - '0';
    value = value > (kLimit - digit_value) / 10 ? kLimit
                                                : static_cast<Integer>(value * 10 + digit_value);
  }
  return value;
}

}  // namespace

std::optional<StatCounts> ParseStatReply(QByteArrayView reply) {
  const QByteArrayView line = WithoutLineEnd(reply);
  const qsizetype blank = line.size() > kCountStart ? line.indexOf(' ', kCountStart) : -1;
  if (blank < 0) {
    return std::nullopt;
  }
  const QByteArrayView count_text = line.sliced(kCountStart, blank - kCountStart);
  if (count_text.isEmpty() || count_text.front() < '0' || count_text.front() > '9') {
    return std::nullopt;
  }
  QByteArrayView size_text = line.sliced(blank + 1);
  const qsizetype size_end = size_text.indexOf(' ');
  if (size_end >= 0) {
    size_text = size_text.first(size_end);
  }
  return StatCounts{DecimalCapped<qint16>(count_text), DecimalCapped<qint32>(size_text)};
}

}  // namespace dravost
