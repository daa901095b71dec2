// The polling timer in the service: while nothing happens no tick reaches the service's thread,
// nor for bytes that no model reads, and yet a frame after a long quiet spell, the display-typing
// sequence and the Insert toggle all come through as they do with every tick.
#include <utility>

#include "keyboards/key_names/virtual_keys.h"
#include "service/dravost/tests/service_fixture.h"

namespace dravost::testing {
namespace {

using namespace std::chrono_literals;

class ServicePollingTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ConfigureModel(kRmx128, "COM1", "Key F5");
    ASSERT_EQ(StartCore(), std::nullopt);
    ASSERT_EQ(com1_.Receive(38), Lines("RMX - Keyboard", "Initialized"));
    QObject::connect(&Timer1(), &PollTimer::Tick, [this] { ++ticks_; });
    ASSERT_TRUE(RunUntil([this] { return ticks_ > 0; })) << "the first tick after the start";
  }

  // The ticks that reach the service's thread while the event loop runs for LENGTH.
  int QuietSpell(std::chrono::milliseconds length = 100ms) {
    ticks_ = 0;
    RunUntil([] { return false; }, length);
    return ticks_;
  }

  int ticks_ = 0;
};

TEST_F(ServicePollingTest, AFrameAfterALongQuietSpellIsDispatched) {
  EXPECT_EQ(QuietSpell(300ms), 0);
  com1_.Send(
      "\x02"
      "12\x03");
  EXPECT_TRUE(RunUntil([this] { return !keys_.Events().empty(); }));
  EXPECT_EQ(com1_.Receive(38), Lines("Key F5", "KEY -12"));
}

// After a reload moves the keyboard's model to a port that is not open, the bytes that still come
// on its old port are read by nobody and bring no tick.
TEST_F(ServicePollingTest, BytesOnAPortThatNoModelReadsAfterAReloadBringNoTick) {
  ConfigureModel(kRmx128, "COM5");
  core_->ReloadConfiguration();
  com1_.Send(
      "\x02"
      "1");
  EXPECT_LE(QuietSpell(200ms), 1) << "the first tick after the reload only";
  EXPECT_EQ(corvanta_.Sbuff(1), 2) << "unread";
}

TEST_F(ServicePollingTest, TypingSequenceAndInsertToggleComeThroughQuietSpells) {
  const struct {
    uint8_t key;
    uint8_t state;
    std::string text;
  } steps[] = {
      {'L', kTypingAfterL, ""},       {'C', kTypingAfterC, ""},
      {'D', kTypingAfterD, ""},       {keyboards::kVkReturn, kTypingAfterEnter, ""},
      {'2', kTypingBottomLine, ""},   {'H', kTypingBottomLine, "H"},
      {'I', kTypingBottomLine, "HI"}, {keyboards::kVkReturn, kTypingIdle, ""},
  };
  const PollingLoop& loop = core_->Polling();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    EXPECT_EQ(QuietSpell(), 0);
    keys_.QueueAsyncKeyState(step.key, platform::kKeyStateDown | platform::kAsyncKeyStatePressed);
    EXPECT_TRUE(RunUntil(
        [&] { return loop.TypingState() == step.state && loop.TypingText(2) == step.text; }));
  }
  EXPECT_EQ(com1_.SentUntilNow(),
            *keyboards::DisplayLineFrame(1, "H") + *keyboards::DisplayLineFrame(1, "HI"));

  bool shown = false;
  QObject::connect(core_.get(), &ServiceCore::ShowWindowRequested, [&] { shown = true; });
  keys_.SetKeyState(keyboards::kVkInsert, platform::kKeyStateToggled);
  EXPECT_TRUE(RunUntil([&] { return loop.InsertState() == kInsertOn; }));
  EXPECT_EQ(QuietSpell(), 0);
  keys_.SetKeyState(keyboards::kVkInsert, 0);
  EXPECT_TRUE(RunUntil([&] { return shown; }));
  EXPECT_EQ(loop.InsertState(), kInsertIdle);
}

}  // namespace
}  // namespace dravost::testing
