// NetMail against a scripted POP3 server on loopback: the dialogue byte for byte, the capabilities
// that decide on TLS, the results of the STAT reply, rejections, replies in any shape, and a server
// that misbehaves or floods the line; and a connection whose writes fail. The TLS handshake itself
// is tested against dovecot.
#include "service/mail/net_mail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "service/mail/reply_lines.h"
#include "service/mail/tests/mail_events.h"
#include "service/mail/tests/scripted_pop3_server.h"

namespace dravost {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;
using Reply = ScriptedPop3Server::Reply;

// The reply to CAPA of a server that offers no STLS.
const Reply kCapabilities = {"+OK\r\nUSER\r\n.\r\n"};

class NetMailTest : public ::testing::Test {
 protected:
  void Start(const ScriptedPop3Server& server, const QString& user = "bob",
             const QString& password = "pw") {
    mail_.SetServer("127.0.0.1");
    mail_.SetMailPort(server.Port());
    mail_.SetUser(user);
    mail_.SetPassword(password);
    mail_.CheckNewMail();
  }

  NetMail mail_;
  MailEvents events_{mail_};
};

TEST_F(NetMailTest, LogsInAsksForTheStatusAndSaysQuit) {
  const struct {
    const char* name;
    QList<Reply> script;
    bool handler_runs_events = false;
  } cases[] = {
      {"whole replies",
       {{"+OK ready\r\n"},
        kCapabilities,
        {"+OK\r\n"},
        {"+OK logged in\r\n"},
        {"+OK 3 4711\r\n"},
        {"+OK bye\r\n"}}},
      // The greeting in three pieces, the capabilities in two, the replies to USER and PASS in
      // one, the STAT reply with its line end apart.
      {"split and joined replies",
       {{"+O", "K rea", "dy\r\n"},
        {"+OK\r\nUS", "ER\r\n.\r\n"},
        {"+OK\r\n+OK logged in\r\n"},
        {},
        {"+OK 3 4711", "\r", "\n"},
        {"+OK bye\r\n"}}},
      // A handler that lets events run inside each event sees every reply once.
      {"events run inside the handlers",
       {{"+OK ready\r\n+OK\r\nUSER\r\n.\r\n+OK\r\n"},
        {},
        {},
        {"+OK logged in\r\n"},
        {"+OK 3 4711\r\n"},
        {"+OK bye\r\n"}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPop3Server server(c.script);
    MailEvents events(mail_);
    if (c.handler_runs_events) {
      QObject::connect(&mail_, &NetMail::Noisy, &server,
                       [] { Settle(std::chrono::milliseconds(40)); });
    }
    Start(server);
    ASSERT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
    EXPECT_EQ(server.Received(), "CAPA\r\nUSER bob\r\nPASS pw\r\nSTAT\r\nQUIT\r\n");
    EXPECT_THAT(events.All(),
                ElementsAreArray<std::string>(
                    {"Noisy: Connecting (127.0.0.1)", "Noisy: +OK ready\r\n", "Noisy: +OK\r\n",
                     "Noisy: USER\r\n", "Noisy: .\r\n", "Noisy: Sending USER...", "Noisy: +OK\r\n",
                     "Noisy: Sending PASS...", "Noisy: +OK logged in\r\n",
                     "Noisy: Checking Mail...", "Noisy: +OK 3 4711\r\n", "NewMail: 3 4711",
                     "Noisy: +OK bye\r\n", "Noisy: Closing Socket..."}));
  }
}

TEST_F(NetMailTest, AsksForTlsWhereTheCapabilitiesOfferIt) {
  const struct {
    const char* name;
    Reply capabilities;
    QByteArray sent;
  } cases[] = {
      {.name = "a server that knows no CAPA",
       .capabilities = {"-ERR unknown command\r\n"},
       .sent = "USER bob\r\n"},
      {.name = "STLS only inside other lines",
       .capabilities = {"+OK\r\nSASL PLAIN STLS\r\nX-STLS\r\n-STLS\r\n.STLS\r\nUSER\r\n.\r\n"},
       .sent = "USER bob\r\n"},
      {.name = "STLS among others",
       .capabilities = {"+OK Capability list follows\r\nTOP\r\nSTLS\r\nUSER\r\n.\r\n"},
       .sent = "STLS\r\n"},
      {.name = "stls in lower case, in pieces",
       .capabilities = {"+OK\r\nst", "ls\r", "\n.\r\n"},
       .sent = "STLS\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reply to the command after CAPA refuses it, which ends the dialogue.
    ScriptedPop3Server server({{"+OK\r\n"}, c.capabilities, {"-ERR not now\r\n"}});
    MailEvents events(mail_);
    Start(server);
    ASSERT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
    EXPECT_EQ(server.Received(), "CAPA\r\n" + c.sent + "QUIT\r\n");
    EXPECT_EQ(events.Result(), "SockError: POP Error: -ERR not now\r\n");
  }
}

TEST_F(NetMailTest, WhatComesInClearAfterTheConsentToTlsIsDropped) {
  // Replies pushed in behind the consent, as a man in the middle would, to get the login sent in
  // clear; this server then never answers the handshake.
  ScriptedPop3Server server(
      {{"+OK\r\n"}, {"+OK\r\nSTLS\r\n.\r\n"}, {"+OK Begin TLS\r\n+OK\r\n+OK\r\n+OK 1 1\r\n"}});
  mail_.SetReplyTimeout(std::chrono::milliseconds(300));
  Start(server);

  ASSERT_TRUE(events_.WaitForResult());
  EXPECT_EQ(events_.Result(), "SockError: No reply from the POP server in 0.3 seconds");
  EXPECT_THAT(server.Received().toStdString(), StartsWith("CAPA\r\nSTLS\r\n"));
  EXPECT_FALSE(server.Received().contains("USER"));
  EXPECT_THAT(events_.All(), testing::Not(testing::Contains("Noisy: Sending USER...")));
}

TEST_F(NetMailTest, TheLogSaysOnceForEachServerThatTheLoginGoesInClear) {
  ScriptedPop3Server first({{"+OK\r\n"}, kCapabilities, {"-ERR no\r\n"}});
  ScriptedPop3Server second({{"+OK\r\n"}, {"-ERR unknown command\r\n"}, {"-ERR no\r\n"}});
  ::testing::internal::CaptureStderr();
  for (const ScriptedPop3Server* server : {&first, &first, &second, &first}) {
    MailEvents events(mail_);
    Start(*server);
    EXPECT_TRUE(events.WaitForResult());
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  auto logged_for = [&](const ScriptedPop3Server& server) {
    const std::string line =
        "mail check: the POP server 127.0.0.1:" + std::to_string(server.Port()) +
        " offers no STLS; the user name and password go over the network in "
        "clear\n";
    std::size_t count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
      ++count;
    }
    return count;
  };
  EXPECT_EQ(logged_for(first), 2u) << log;
  EXPECT_EQ(logged_for(second), 1u) << log;
  EXPECT_EQ(log.find("pw"), std::string::npos) << log;
}

TEST_F(NetMailTest, ReportsTheMailboxStatus) {
  const struct {
    QByteArray stat_reply;
    std::string result;
  } cases[] = {
      {"+OK 0 0\r\n", "NoMail"},
      {"+OK 12 1048576\r\n", "NewMail: 12 1048576"},
      // More than the event's fields hold: the largest values, still new mail.
      {"+OK 40000 5000000000\r\n", "NewMail: 32767 2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stat_reply.toStdString());
    ScriptedPop3Server server(
        {{"+OK\r\n"}, kCapabilities, {"+OK\r\n"}, {"+OK\r\n"}, {c.stat_reply}, {"+OK\r\n"}});
    MailEvents events(mail_);
    Start(server);
    ASSERT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
    EXPECT_THAT(server.Received().toStdString(), testing::EndsWith("STAT\r\nQUIT\r\n"));
    EXPECT_THAT(events.All(), testing::Contains(c.result));
  }
}

TEST_F(NetMailTest, AStatusWithoutACountEndsTheDialogueSilently) {
  ScriptedPop3Server server({{"+OK\r\n"}, kCapabilities, {"+OK\r\n"}, {"+OK\r\n"}, {"+OK x\r\n"}});
  mail_.SetReplyTimeout(std::chrono::milliseconds(100));
  Start(server);

  ASSERT_TRUE(WaitUntil([&] { return events_.All().back() == "Noisy: +OK x\r\n"; }));
  Settle();
  EXPECT_EQ(server.Received(), "CAPA\r\nUSER bob\r\nPASS pw\r\nSTAT\r\n");
  EXPECT_FALSE(events_.HasResult());
}

TEST_F(NetMailTest, ARejectionIsReportedAndTheDialogueEnded) {
  ScriptedPop3Server server(
      {{"+OK\r\n"}, kCapabilities, {"+OK\r\n"}, {"-ERR invalid password\r\n"}});
  Start(server);

  ASSERT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
  EXPECT_EQ(server.Received(), "CAPA\r\nUSER bob\r\nPASS pw\r\nQUIT\r\n");
  EXPECT_THAT(events_.All(),
              ElementsAre(testing::_, testing::_, testing::_, testing::_, testing::_, testing::_,
                          testing::_, "Noisy: Sending PASS...", "Noisy: -ERR invalid password\r\n",
                          "SockError: POP Error: -ERR invalid password\r\n"));
}

TEST_F(NetMailTest, ANewCheckCutsOffTheRunningOne) {
  ScriptedPop3Server server(
      {{"+OK\r\n"}, kCapabilities, {"+OK\r\n"}, {"+OK\r\n"}, {"+OK 0 0\r\n"}, {"+OK\r\n"}});
  bool restarted = false;
  QObject::connect(&mail_, &NetMail::Noisy, &server, [&](const QString& text) {
    if (text == "Sending USER..." && !restarted) {
      restarted = true;
      mail_.CheckNewMail();
    }
  });
  Start(server);

  ASSERT_TRUE(WaitUntil([&] { return server.ClosedByClient(0) && server.ClosedByClient(1); }));
  EXPECT_EQ(server.Received(0), "CAPA\r\nUSER bob\r\n");
  EXPECT_EQ(server.Received(1), "CAPA\r\nUSER bob\r\nPASS pw\r\nSTAT\r\nQUIT\r\n");
  EXPECT_THAT(events_.All(), ElementsAreArray<std::string>({"Noisy: Connecting (127.0.0.1)",
                                                            "Noisy: +OK\r\n",
                                                            "Noisy: +OK\r\n",
                                                            "Noisy: USER\r\n",
                                                            "Noisy: .\r\n",
                                                            "Noisy: Sending USER...",
                                                            "Noisy: Connecting (127.0.0.1)",
                                                            "Noisy: +OK\r\n",
                                                            "Noisy: +OK\r\n",
                                                            "Noisy: USER\r\n",
                                                            "Noisy: .\r\n",
                                                            "Noisy: Sending USER...",
                                                            "Noisy: +OK\r\n",
                                                            "Noisy: Sending PASS...",
                                                            "Noisy: +OK\r\n",
                                                            "Noisy: Checking Mail...",
                                                            "Noisy: +OK 0 0\r\n",
                                                            "NoMail",
                                                            "Noisy: +OK\r\n",
                                                            "Noisy: Closing Socket..."}));
}

TEST_F(NetMailTest, AFailedConnectionIsASocketError) {
  quint16 closed_port = 0;
  {
    ScriptedPop3Server closed({});
    closed_port = closed.Port();
  }
  const struct {
    QString server;
    quint16 port;
    std::string error;
  } cases[] = {
      {"127.0.0.1", closed_port, "SockError: 0 : Connection refused"},
      {"", 110, "SockError: 2 : Host not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    MailEvents events(mail_);
    mail_.SetServer(c.server);
    mail_.SetMailPort(c.port);
    mail_.SetReplyTimeout(std::chrono::milliseconds(100));
    mail_.CheckNewMail();
    ASSERT_TRUE(events.WaitForResult());
    // The failure ends the dialogue: no time-out follows.
    Settle();
    EXPECT_THAT(events.All(),
                ElementsAre("Noisy: Connecting (" + c.server.toStdString() + ")", c.error));
  }
}

TEST_F(NetMailTest, DefaultsAreThePop3PortAndHalfAMinuteForAReply) {
  mail_.SetMailPort(0);
  EXPECT_EQ(mail_.MailPort(), 110);
  EXPECT_EQ(mail_.ReplyTimeout(), std::chrono::seconds(30));
}

TEST_F(NetMailTest, AServerThatStopsAnsweringTimesOut) {
  // Silent before the greeting, and after a command.
  const QList<Reply> scripts[] = {{Reply{}}, {Reply{"+OK\r\n"}}};
  for (const QList<Reply>& script : scripts) {
    ScriptedPop3Server server(script);
    MailEvents events(mail_);
    mail_.SetReplyTimeout(std::chrono::milliseconds(150));
    Start(server);
    ASSERT_TRUE(events.WaitForResult());
    EXPECT_EQ(events.Result(), "SockError: No reply from the POP server in 0.15 seconds");
    EXPECT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
  }
}

TEST_F(NetMailTest, ALoginThatWouldBreakTheLineIsNotSent) {
  const struct {
    QString user;
    QString password;
    QByteArray sent;
    std::string error;
  } cases[] = {
      {"bob\r\nDELE 1", "pw", "CAPA\r\nQUIT\r\n", "user name"},
      {"bob", "pw\nDELE 1", "CAPA\r\nUSER bob\r\nQUIT\r\n", "password"},
      {"bob", QString("pw") + QChar(0) + "x", "CAPA\r\nUSER bob\r\nQUIT\r\n", "password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ScriptedPop3Server server({{"+OK\r\n"}, kCapabilities, {"+OK\r\n"}, {"+OK\r\n"}});
    MailEvents events(mail_);
    Start(server, c.user, c.password);
    ASSERT_TRUE(events.WaitForResult());
    EXPECT_THAT(events.Result(), StartsWith("SockError: The " + c.error + " holds"));
    EXPECT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
    EXPECT_EQ(server.Received(), c.sent);
  }
}

TEST_F(NetMailTest, TheLoginIsSentInTheSystemsCodePage) {
  ScriptedPop3Server server(
      {{"+OK\r\n"}, kCapabilities, {"+OK\r\n"}, {"+OK\r\n"}, {"+OK 0 0\r\n"}, {"+OK\r\n"}});
  // o with stroke and the euro sign are in Windows-1252; l with stroke is not and becomes "?".
  Start(server, QString("b") + QChar(0xF8) + "b", QString("p") + QChar(0x20AC) + QChar(0x142));
  ASSERT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
  EXPECT_EQ(server.Received(), QByteArray("CAPA\r\nUSER b\xf8"
                                          "b\r\nPASS p\x80?\r\nSTAT\r\nQUIT\r\n"));
}

TEST_F(NetMailTest, GarbageFromTheServerIsOnlyShown) {
  constexpr char kGarbage[] = "\x01\x02\xff garbage\0bytes\r\n";
  const QByteArray garbage(kGarbage, sizeof kGarbage - 1);
  const QByteArray huge(200000, 'A');
  // After the greeting the server hangs up at the first command.
  ScriptedPop3Server server(
      {{garbage, huge, "\r\n", "\r\n", "+OK ready\r\n"}, Reply{QByteArray()}});
  Start(server);

  ASSERT_TRUE(events_.WaitForResult());
  const std::vector<std::string>& events = events_.All();
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[1], "Noisy: " + QString::fromLatin1(garbage).toStdString());
  // The overlong line is cut; what follows it up to its line end is dropped.
  EXPECT_EQ(events[2], "Noisy: " + std::string(ReplyLines::kMaxLineLength, 'A'));
  EXPECT_EQ(events[3], "Noisy: \r\n");
  EXPECT_EQ(events[4], "Noisy: +OK ready\r\n");
  EXPECT_THAT(events[5], StartsWith("SockError: 1 : "));
  EXPECT_EQ(server.Received(), "CAPA\r\n");
}

TEST_F(NetMailTest, AServerThatFloodsTheLineEndsTheCheck) {
  const QByteArray long_line(1000, 'A');
  const struct {
    const char* name;
    QList<Reply> script;
    QByteArray flood;
  } cases[] = {
      {.name = "one endless line", .script = {}, .flood = long_line},
      {.name = "endless lines", .script = {{"+OK\r\n"}}, .flood = long_line + "\r\n"},
      {.name = "an endless capability list",
       .script = {{"+OK\r\n"}, {"+OK\r\n"}},
       .flood = "CAPABILITY\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPop3Server server(c.script, c.flood);
    MailEvents events(mail_);
    // Only the bound on what a check reads can end it.
    mail_.SetReplyTimeout(std::chrono::hours(1));
    Start(server);
    ASSERT_TRUE(events.WaitForResult());
    EXPECT_EQ(events.Result(), "SockError: The POP server sent more than " +
                                   std::to_string(NetMail::kMaxCheckBytes) + " bytes in one check");
    EXPECT_TRUE(WaitUntil([&] { return server.ClosedByClient(); }));
  }
}

// A connection that greets at once and whose every write fails while it is made, as a write to a
// connection that the server has reset does.
class FailingWrites : public MailSocket {
 public:
  void Connect(const QString&, quint16) override {}
  void SendData(const QByteArray&) override {
    emit Error(1, "The remote host closed the connection");
  }
  QByteArray GetData() override { return std::exchange(waiting_, QByteArray()); }
  void StartTls() override {}
  void Close() override {}

  void Greet() {
    waiting_ = "+OK\r\n";
    emit DataArrival(waiting_.size());
  }

 private:
  QByteArray waiting_;
};

TEST(NetMailWriteTest, AFailedWriteEndsTheDialogueWithOneError) {
  auto socket = std::make_unique<FailingWrites>();
  FailingWrites& line = *socket;
  NetMail mail(std::move(socket));
  MailEvents events(mail);
  mail.SetReplyTimeout(std::chrono::milliseconds(100));
  mail.CheckNewMail();
  line.Greet();
  Settle(std::chrono::milliseconds(400));
  EXPECT_EQ(events.Result(), "SockError: 1 : The remote host closed the connection");
  EXPECT_EQ(std::count_if(events.All().begin(), events.All().end(),
                          [](const std::string& event) { return event.starts_with("SockError"); }),
            1);
}

}  // namespace
}  // namespace dravost
