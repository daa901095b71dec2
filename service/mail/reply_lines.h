// Cuts what a POP3 server sends into reply lines, however the bytes are split over arrivals. A line
// ends at LF (CR LF on the wire) and keeps its line end. A line longer than kMaxLineLength is cut
// there and given at once; the rest of it, up to its line end, is dropped, so that a server that
// never ends a line cannot make the buffer grow.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <deque>
#include <optional>

namespace dravost {

class ReplyLines {
 public:
  // Far above the 512 bytes that POP3 allows for a reply line.
  static constexpr qsizetype kMaxLineLength = 4096;

  void Append(QByteArrayView bytes);

  // The oldest complete line not taken yet.
  std::optional<QByteArray> TakeLine();

  void Clear();

 private:
  std::deque<QByteArray> complete_;
  QByteArray partial_;
  bool dropping_rest_ = false;
};

// The line without its line end (CR LF, or LF alone).
QByteArrayView WithoutLineEnd(QByteArrayView line);

}  // namespace dravost
