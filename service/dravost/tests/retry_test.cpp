// What the service tries again until it works: the port of a keyboard whose line hung up, and a
// settings store that another program kept to itself at the start.
#include <filesystem>
#include <string>

#include "service/dravost/tests/service_fixture.h"
#include "testing/store_holder.h"

namespace dravost::testing {
namespace {

using namespace std::chrono_literals;
using quorvant::testing::PtyPort;

constexpr char kKeptToItself[] =
    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings_keys;";

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

class ServiceRetryTest : public ServiceFixture {
 protected:
  // Links the line as COMn in the port folder of COM1, in place of what was linked there.
  void Link(const PtyPort& line, int port) {
    const std::filesystem::path link = com1_.PortDir() + "/COM" + std::to_string(port);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(line.SlavePath(), link);
    setenv("CORVANTA_PORT_DIR", com1_.PortDir().c_str(), 1);
  }

  // Presses the key on the line and gives the echo that the service writes back.
  std::string Press(const PtyPort& line, const std::string& key) {
    keys_.ClearEvents();
    line.Send("\x02" + key + "\x03");
    EXPECT_TRUE(RunUntil([this] { return !keys_.Events().empty(); })) << key;
    return line.Receive(38);
  }
};

TEST_F(ServiceRetryTest, AKeyboardThatHungUpPlaysAgainOnceBackAndTheOtherPlaysThroughout) {
  PtyPort com2;
  Link(com2, 2);
  ConfigureModel(kRmx128, "COM1", "Key F5");
  ConfigureModel(kRmx98, "COM2", "Key F6");
  ASSERT_EQ(StartCore(), std::nullopt);
  ASSERT_EQ(com1_.Receive(38), Lines("RMX - Keyboard", "Initialized"));
  ASSERT_EQ(com2.Receive(38), Lines("RMX - Keyboard", "Initialized"));
  EXPECT_EQ(Press(com1_, "12"), Lines("Key F5", "KEY -12"));

  // The line goes while a frame is under way; its rest never comes.
  com1_.Send(
      "\x02"
      "1");
  ASSERT_TRUE(RunUntil([this] { return core_->Polling().FrameBuffer(kRmx128) == "1"; }));
  ::testing::internal::CaptureStderr();
  com1_.HangUp();
  ASSERT_TRUE(RunUntil([this] { return !ports_.PortOpen(1); }));

  EXPECT_EQ(Press(com2, "7"), Lines("Key F6", "KEY -7"));
  // Nothing can show that no tick comes, so the event loop runs a while: the closed port, tried
  // again all along, brings none.
  int ticks = 0;
  QObject::connect(&Timer1(), &PollTimer::Tick, [&] { ++ticks; });
  RunUntil([] { return false; }, 200ms);
  EXPECT_LE(ticks, 1) << "the one that the keystrokes of the key before may bring";

  PtyPort plugged_in_again;
  Link(plugged_in_again, 1);
  ASSERT_TRUE(RunUntil([this] { return ports_.PortOpen(1); }));
  EXPECT_EQ(plugged_in_again.Receive(38), Lines("RMX - Keyboard", "Initialized"));
  EXPECT_EQ(Press(plugged_in_again, "5"), Lines("Key F5", "KEY -5"));
  EXPECT_EQ(Press(com2, "8"), Lines("Key F6", "KEY -8"));

  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(log, "dravost: the keyboard on COM1 has hung up"), 1) << log;
  EXPECT_EQ(Count(log, "dravost: the keyboard on COM1 is back"), 1) << log;
  EXPECT_TRUE(boxes_.Shown().empty());
}

// What the user does while the store cannot be read: nothing, or set the mail user.
struct UserMeanwhile {
  const char* name;
  const char* sets_user;
  const char* user;
  const char* delay;

  friend void PrintTo(const UserMeanwhile& user, std::ostream* out) { *out << user.name; }
};

class HeldStoreRetryTest : public ServiceRetryTest,
                           public ::testing::WithParamInterface<UserMeanwhile> {};

// Mail settings that the user sets while the store cannot be read are the user's: the store read
// later does not take their place, and only they are saved.
TEST_P(HeldStoreRetryTest, AStoreKeptByAnotherProgramAtTheStartIsLoadedOnceLetGoAndKeptAsItWas) {
  const UserMeanwhile& c = GetParam();
  ConfigureModel(kRmx128, "COM1", "Key F5");
  Set(keyboards::MailSubkey, keyboards::kUserValue, "alice");
  Set(keyboards::MailSubkey, keyboards::kDelayValue, "7");
  quorvant::testing::StoreHolder holder(store_file_, kKeptToItself);
  ASSERT_TRUE(holder.Holds());
  ASSERT_EQ(StartCore(), std::nullopt);
  EXPECT_FALSE(ports_.PortOpen(1));
  EXPECT_EQ(core_->Mail().MailDelay, "2") << "the default, while nothing can be read";
  if (c.sets_user != nullptr) {
    core_->MailForm().SetUser(c.sets_user);
    core_->MailForm().Set();
  }
  // The other program holds the store a while, through several tries.
  RunUntil([] { return false; }, 300ms);
  EXPECT_FALSE(ports_.PortOpen(1));

  holder.Release();
  ASSERT_TRUE(RunUntil([this] { return ports_.PortOpen(1); }));
  EXPECT_EQ(com1_.Receive(38), Lines("RMX - Keyboard", "Initialized"));
  EXPECT_EQ(Press(com1_, "12"), Lines("Key F5", "KEY -12"));
  EXPECT_EQ(core_->Mail().MailUser, c.user);
  EXPECT_EQ(core_->Mail().MailDelay, c.delay);
  EXPECT_TRUE(boxes_.Shown().empty());

  control_.RaiseStop();
  ASSERT_TRUE(stopped_);
  EXPECT_EQ(Get(keyboards::kModels[0].section, keyboards::kComValue), "COM1");
  EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kUserValue), c.user);
  EXPECT_EQ(Get(keyboards::MailSubkey, keyboards::kDelayValue), "7");
  EXPECT_EQ(Get(keyboards::kModels[1].section, keyboards::kFnameValue), "(none)")
      << "no first start";
}

INSTANTIATE_TEST_SUITE_P(
    ServiceRetryTest, HeldStoreRetryTest,
    ::testing::Values(
        UserMeanwhile{.name = "Nothing", .sets_user = nullptr, .user = "alice", .delay = "7"},
        UserMeanwhile{.name = "SetsTheMailUser", .sets_user = "bob", .user = "bob", .delay = "2"}),
    [](const ::testing::TestParamInfo<UserMeanwhile>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace dravost::testing
