#include "service/mail/reply_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravost {
namespace {

std::vector<std::string> LinesOf(const std::vector<QByteArray>& arrivals) {
  ReplyLines lines;
  std::vector<std::string> taken;
  for (const QByteArray& arrival : arrivals) {
    lines.Append(arrival);
    while (const std::optional<QByteArray> line = lines.TakeLine()) {
      taken.push_back(line->toStdString());
    }
  }
  return taken;
}

TEST(ReplyLinesTest, CutsArrivalsIntoLines) {
  const std::string longest(ReplyLines::kMaxLineLength - 2, 'x');
  const std::string overlong(ReplyLines::kMaxLineLength, 'y');
  const struct {
    const char* name;
    std::vector<QByteArray> arrivals;
    std::vector<std::string> lines;
  } cases[] = {
      {"whole", {"+OK ready\r\n"}, {"+OK ready\r\n"}},
      {"split", {"+O", "K re", "ady\r", "\n"}, {"+OK ready\r\n"}},
      {"two in one", {"+OK\r\n-ERR no\r\n"}, {"+OK\r\n", "-ERR no\r\n"}},
      {"line end only", {"+OK\n", "\r\n"}, {"+OK\n", "\r\n"}},
      {"unfinished", {"+OK 1 2"}, {}},
      {"longest whole", {QByteArray::fromStdString(longest + "\r\n")}, {longest + "\r\n"}},
      {"overlong",
       {QByteArray::fromStdString(overlong), "yyyy", "yy\r\n+OK\r\n"},
       {overlong, "+OK\r\n"}},
      {"overlong in one",
       {QByteArray::fromStdString(overlong + "zz\r\n-ERR\r\n")},
       {overlong, "-ERR\r\n"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(c.arrivals), c.lines) << c.name;
  }
}

TEST(ReplyLinesTest, ClearForgetsEverythingPending) {
  ReplyLines lines;
  lines.Append(QByteArray(ReplyLines::kMaxLineLength + 10, 'a'));
  lines.Append("+OK\r\n+OK half");
  lines.Clear();
  lines.Append(" done\r\n");
  EXPECT_EQ(lines.TakeLine(), QByteArray(" done\r\n"));
  EXPECT_EQ(lines.TakeLine(), std::nullopt);
}

}  // namespace
}  // namespace dravost
