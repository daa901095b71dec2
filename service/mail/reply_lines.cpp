#include "service/mail/reply_lines.h"

#include <algorithm>

namespace dravost {

void ReplyLines::Append(QByteArrayView bytes) {
  while (!bytes.isEmpty()) {
    const qsizetype line_feed = bytes.indexOf('\n');
    const qsizetype piece_end = line_feed < 0 ? bytes.size() : line_feed + 1;
    if (dropping_rest_) {
      dropping_rest_ = line_feed < 0;
    } else {
      const qsizetype room = kMaxLineLength - partial_.size();
      partial_.append(bytes.first(std::min(piece_end, room)));
      if (line_feed >= 0 || partial_.size() == kMaxLineLength) {
        complete_.push_back(std::move(partial_));
        partial_.clear();
        dropping_rest_ = line_feed < 0;
      }
    }
    bytes = bytes.sliced(piece_end);
  }
}

std::optional<QByteArray> ReplyLines::TakeLine() {
  if (complete_.empty()) {
    return std::nullopt;
  }
  QByteArray line = std::move(complete_.front());
  complete_.pop_front();
  return line;
}

void ReplyLines::Clear() {
  complete_.clear();
  partial_.clear();
  dropping_rest_ = false;
}

QByteArrayView WithoutLineEnd(QByteArrayView line) {
  if (line.endsWith('\n')) {
    line.chop(1);
  }
  if (line.endsWith('\r')) {
    line.chop(1);
  }
  return line;
}

}  // namespace dravost
