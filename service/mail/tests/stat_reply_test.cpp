#include "service/mail/stat_reply.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace dravost {
namespace {

TEST(StatReplyTest, ReadsCountAndSize) {
  const struct {
    QByteArray reply;
    std::optional<StatCounts> counts;
  } cases[] = {
      {"+OK 0 0\r\n", StatCounts{0, 0}},
      {"+OK 3 4711\r\n", StatCounts{3, 4711}},
      {"+OK 12 1048576 extra\r\n", StatCounts{12, 1048576}},
      {"+OK 32767 2147483647\r\n", StatCounts{32767, 2147483647}},
      {"+OK 32768 2147483648\r\n", StatCounts{32767, 2147483647}},
      {"+OK 999999999999999999999 99999999999999999999999\r\n", StatCounts{32767, 2147483647}},
      // Not plain numbers: they read as 0.
      {"+OK 3a 10\r\n", StatCounts{0, 10}},
      {"+OK 3 big\r\n", StatCounts{3, 0}},
      {"+OK 3 \r\n", StatCounts{3, 0}},
      {"+OK 3 -5\r\n", StatCounts{3, 0}},
      // No count: nothing.
      {"+OK x\r\n", std::nullopt},
      {"+OK x 10\r\n", std::nullopt},
      {"+OK 3\r\n", std::nullopt},
      {"+OK  3 10\r\n", std::nullopt},
      {"+OK", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseStatReply(c.reply), c.counts) << c.reply.toStdString();
  }
}

}  // namespace
}  // namespace dravost
