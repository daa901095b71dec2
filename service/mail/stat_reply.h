// The mailbox status in a STAT reply ("+OK count size" and the line end).
#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

namespace dravost {

struct StatCounts {
  qint16 count = 0;
  qint32 size = 0;

  friend bool operator==(const StatCounts&, const StatCounts&) = default;
};

// The count runs from the fifth character to the next blank; without that blank, or when the count
// does not start with a digit, the reply gives nothing. A count or size that is not a plain decimal
// number reads as 0; one too large for its field reads as the field's largest value, so a huge
// mailbox still shows as new mail.
std::optional<StatCounts> ParseStatReply(QByteArrayView reply);

}  // namespace dravost
