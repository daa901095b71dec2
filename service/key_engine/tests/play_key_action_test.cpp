#include <gtest/gtest.h>

#include "platform/keyboard/recorder.h"
#include "service/key_engine/key_engine.h"
#include "service/key_engine/tests/key_event_trace.h"

namespace dravost {
namespace {

using platform::kKeyStateDown;
using platform::kKeyStateToggled;

class PlayKeyActionTest : public ::testing::Test {
 protected:
  std::string Play(const std::string& entry) {
    recorder_.ClearEvents();
    engine_.PlayKeyAction(entry);
    return KeyEventTrace(recorder_.Events());
  }

  // The trace of typing one punctuation character with the layout's key for it.
  static std::string LayoutTrace(char c) {
    const auto key = platform::LayoutKeyFor(static_cast<uint8_t>(c));
    const std::string vk = std::to_string(key->virtual_key);
    return key->shift ? "+16 +" + vk + " -" + vk + " -16" : "+" + vk + " -" + vk;
  }

  platform::Recorder recorder_{platform::KeepEvents::kYes};
  KeyEngine engine_{recorder_};
};

TEST_F(PlayKeyActionTest, NamesGiveTheirTapsAndChords) {
  recorder_.SetKeyState(keyboards::kVkCapital, kKeyStateToggled);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Key F5", "+116 -116"},
      {"Alt+ F4", "+18 +115 -115 -18"},
      {"Ctrl+ F16", "+17 +127 -127 -17"},
      {"Ctrl+Alt+Del", "+17 +18 +46 -46 -18 -17"},
      {"Key 9", "+57 -57"},
      {"Alt+ 9", "+18 +57 -57 -18"},
      {"Ctrl+ 9", "+17 +57 -57 -17"},
      {"Ctrl+ Z", "+17 +90 -90 -17"},
      {"KeyNumpad ENTER", "+13 -13"},
      {"KeyNumpad 7", "+103 -103"},
      {"DECIMAL(.)", "+110 -110"},
      {"Key Numlock", "+144 -144"},
      {"", ""},
  };
  for (const auto& [entry, trace] : cases) {
    EXPECT_EQ(Play(entry), trace) << entry;
  }
}

// Every event carries the extended-key flag, key-up on releases, and the key's scan code.
TEST_F(PlayKeyActionTest, EventsCarryScanCodeAndExtendedFlag) {
  engine_.PlayKeyAction("Alt+ F4");
  ASSERT_EQ(recorder_.Events().size(), 4u);
  for (const platform::KeyEvent& event : recorder_.Events()) {
    EXPECT_EQ(event.scan_code, platform::ScanCodeOf(event.virtual_key));
    EXPECT_NE(event.scan_code, 0);
  }
  EXPECT_EQ(recorder_.Events()[0].flags, 1u);
  EXPECT_EQ(recorder_.Events()[3].flags, 3u);
}

TEST_F(PlayKeyActionTest, NearNamesAreTypedAsText) {
  recorder_.SetKeyState(keyboards::kVkCapital, kKeyStateToggled);
  // With Caps Lock on, "k" taps Caps Lock off first; the other letters are lower case too.
  EXPECT_EQ(Play("key f5"), "+20 -20 +75 -75 +69 -69 +89 -89 +32 -32 +70 -70 +53 -53");
  recorder_.SetKeyState(keyboards::kVkCapital, kKeyStateToggled);
  EXPECT_EQ(Play("Key F5 "),
            "+75 -75 +20 -20 +69 -69 +89 -89 +32 -32 +20 -20 +70 -70 +53 -53 "
            "+32 -32");
}

TEST_F(PlayKeyActionTest, CapsLockRuleForLetters) {
  struct Case {
    std::string entry;
    uint16_t caps;
    std::string trace;
    uint16_t caps_after;
  };
  const std::vector<Case> cases = {
      {"a", kKeyStateToggled, "+20 -20 +65 -65", 0},
      {"a", 0, "+65 -65", 0},
      {"A", 0, "+20 -20 +65 -65", kKeyStateToggled},
      {"A", kKeyStateToggled, "+65 -65", kKeyStateToggled},
      {"a", kKeyStateDown, "+65 -65", kKeyStateDown},
      {"A", kKeyStateDown | kKeyStateToggled, "+65 -65", kKeyStateDown | kKeyStateToggled},
  };
  for (const Case& c : cases) {
    recorder_.SetKeyState(keyboards::kVkCapital, c.caps);
    EXPECT_EQ(Play(c.entry), c.trace) << c.entry << " with Caps Lock " << c.caps;
    EXPECT_EQ(recorder_.KeyState(keyboards::kVkCapital), c.caps_after)
        << c.entry << " with " << c.caps;
  }
}

// Other characters are typed with the layout's key, never as the virtual key that happens to have
// their code: a full stop is no Delete.
TEST_F(PlayKeyActionTest, PunctuationIsTypedWithTheLayoutsKey) {
  EXPECT_EQ(Play("3.5"), "+51 -51 " + LayoutTrace('.') + " +53 -53");
  EXPECT_EQ(Play("(!),-/"), LayoutTrace('(') + " " + LayoutTrace('!') + " " + LayoutTrace(')') +
                                " " + LayoutTrace(',') + " " + LayoutTrace('-') + " " +
                                LayoutTrace('/'));
  EXPECT_EQ(LayoutTrace('!'), "+16 +49 -49 -16");
}

// The backend types a character of the upper half through a key bound for it; a control character
// has no symbol and is left out.
TEST_F(PlayKeyActionTest, CharactersBeyondTheLayoutGoToTheBackendAsThemselves) {
  EXPECT_EQ(Play("1\xe9\x80\xa3\x01\x7f"
                 "2"),
            "+49 -49 +c233 -c233 +c128 -c128 +c163 -c163 +50 -50");
}

TEST_F(PlayKeyActionTest, ModifierNamesArePendingUntilTappedInOrder) {
  EXPECT_EQ(Play("Key Menu"), "");
  EXPECT_EQ(Play("Key Shift"), "");
  EXPECT_TRUE(engine_.PendingShift());
  EXPECT_TRUE(engine_.PendingAlt());
  EXPECT_FALSE(engine_.PendingControl());
  engine_.SetPendingControl(true);
  engine_.TapPendingModifiers();
  EXPECT_EQ(KeyEventTrace(recorder_.Events()), "+16 -16 +17 -17 +18 -18");
  EXPECT_FALSE(engine_.PendingShift() || engine_.PendingControl() || engine_.PendingAlt());
  recorder_.ClearEvents();
  engine_.TapPendingModifiers();
  EXPECT_TRUE(recorder_.Events().empty());
}

}  // namespace
}  // namespace dravost
