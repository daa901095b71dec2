#include <fstream>
#include <thread>

#include "keyboards/frames/display_line_frame.h"
#include "service/key_dispatch/tests/key_dispatch_fixture.h"

namespace dravost {
namespace {

using namespace std::chrono_literals;

std::string Echo(std::string_view entry, std::string_view number) {
  return *keyboards::DisplayLineFrame(0, entry) +
         *keyboards::DisplayLineFrame(1, "KEY -" + std::string(number));
}

TEST_F(KeyDispatchTest, RmxKeyIsEchoedOnItsKeyboardThenPlayed) {
  OpenCom1({kRmx98});
  dispatch_.MapOf(kRmx98)[12] = "Key F5";
  EXPECT_EQ(Dispatch("12", kRmx98), "+116 -116");
  EXPECT_EQ(com1_.SentUntilNow(), Echo("Key F5", "12"));
  EXPECT_EQ(window_event_runs_, 2);
}

TEST_F(KeyDispatchTest, RmxFrameTexts) {
  OpenCom1({kRmx30});
  KeyMap& map = dispatch_.MapOf(kRmx30);
  map[7] = "Key F7";
  map[12] = "Key F12";
  map[145] = "Key Tab";
  struct Case {
    std::string text;
    std::string trace;
    std::string echo;
  };
  const std::vector<Case> cases = {
      {"007", "+118 -118", Echo("Key F7", "007")},
      {" 12 ", "+123 -123", Echo("Key F12", "12")},
      {"12.5", "+123 -123", Echo("Key F12", "12.5")},
      {"145", "+9 -9", Echo("Key Tab", "145")},
      {"0", "", Echo("", "0")},
      {"130", "", Echo("", "130")},
      {"x", "", Echo("", "x")},
      {"999", "", ""},
      {"99912", "", ""},
      {"146", "", ""},
      {"-1", "", ""},
      {"1e999", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dispatch(c.text, kRmx30), c.trace) << c.text;
    EXPECT_EQ(com1_.SentUntilNow(), c.echo) << c.text;
  }
}

TEST_F(KeyDispatchTest, OrindaCodesGoThroughItsKeyTableWithoutEcho) {
  OpenCom1({kOrinda450});
  dispatch_.MapOf(kOrinda450)[2] = "Key F2";
  EXPECT_EQ(Dispatch("29", kOrinda450), "+113 -113");
  for (const char* text : {"295", "200", "32768", "-32769"}) {
    EXPECT_EQ(Dispatch(text, kOrinda450), "") << text;
  }
  EXPECT_EQ(com1_.SentUntilNow(), "");
}

TEST_F(KeyDispatchTest, PendingModifiersAreTappedBeforeTheNextPlainEntry) {
  KeyMap& map = dispatch_.MapOf(kRmx128);
  map[1] = "Key Shift";
  map[2] = "Key Menu";
  map[3] = "CAPKey A";
  map[4] = "Key B";
  recorder_.SetKeyState(keyboards::kVkCapital, platform::kKeyStateToggled);
  EXPECT_EQ(Dispatch("1", kRmx128), "");
  EXPECT_TRUE(engine_.PendingShift());
  // "Key Menu" is a plain entry too: the pending Shift goes before it.
  EXPECT_EQ(Dispatch("2", kRmx128), "+16 -16");
  EXPECT_TRUE(engine_.PendingAlt());
  EXPECT_EQ(Dispatch("3", kRmx128), "+65 -65");
  EXPECT_TRUE(engine_.PendingAlt());
  EXPECT_EQ(Dispatch("4", kRmx128), "+18 -18 +66 -66");
  EXPECT_FALSE(engine_.PendingAlt());

  engine_.SetPendingShift(true);
  engine_.SetPendingAlt(true);
  EXPECT_EQ(Dispatch("4", kRmx128), "+16 -16 +18 -18 +66 -66");
  EXPECT_FALSE(engine_.PendingShift() || engine_.PendingAlt());
}

TEST_F(KeyDispatchTest, CapEntriesForceCapsLockOnForTheRest) {
  KeyMap& map = dispatch_.MapOf(kRmx128);
  map[1] = "CAPKey A";
  map[2] = "CAPTION";
  map[3] = "Cap";
  EXPECT_EQ(Dispatch("1", kRmx128), "+20 -20 +65 -65 +20 -20");
  EXPECT_EQ(recorder_.KeyState(keyboards::kVkCapital), 0);
  EXPECT_EQ(Dispatch("2", kRmx128), "+20 -20 +84 -84 +73 -73 +79 -79 +78 -78 +20 -20");
  // "Cap" is no prefix: typed, C with a Caps Lock tap, then a and p in lower case.
  recorder_.SetKeyState(keyboards::kVkCapital, 0);
  EXPECT_EQ(Dispatch("3", kRmx128), "+20 -20 +67 -67 +20 -20 +65 -65 +80 -80");
  recorder_.SetKeyState(keyboards::kVkCapital, platform::kKeyStateDown);
  EXPECT_EQ(Dispatch("1", kRmx128), "+65 -65");
}

// The backend may hold key events back: every entry's events are sent on together, with one flush
// once the last is given.
TEST_F(KeyDispatchTest, EachEntryIsFlushedOnceItsEventsAreAllGiven) {
  KeyMap& map = dispatch_.MapOf(kRmx128);
  map[1] = "Key F1";
  map[2] = "CAPKey A";
  map[3] = "Total: 3.50";
  map[4] = "Key Shift";
  for (const char* key : {"1", "2", "3", "4"}) {
    const int before = recorder_.Flushes();
    Dispatch(key, kRmx128);
    EXPECT_EQ(recorder_.Flushes(), before + 1) << key;
  }
}

class RunEntryTest : public KeyDispatchTest {
 protected:
  bool WaitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) {
      std::this_thread::sleep_for(25ms);
    }
    return std::filesystem::exists(path);
  }
};

TEST_F(RunEntryTest, RunStartsTheProgramAndLeavesPendingModifiers) {
  const auto script = dir_ / "leave-file.sh";
  std::ofstream(script) << "#!/bin/sh\necho \"$2\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const auto out = dir_ / "ran";
  dispatch_.MapOf(kRmx128)[5] = "RUN" + script.string() + " " + out.string() + " \"a b\"";
  engine_.SetPendingShift(true);
  EXPECT_EQ(Dispatch("5", kRmx128), "");
  ASSERT_TRUE(WaitForFile(out));
  std::ifstream in(out);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "a b");
  EXPECT_TRUE(engine_.PendingShift());
}

TEST_F(RunEntryTest, RunOfNothingOrAMissingProgramIsLoggedAndTheEngineGoesOn) {
  KeyMap& map = dispatch_.MapOf(kRmx128);
  map[1] = "RUN";
  map[2] = "RUN   ";
  map[3] = "RUN" + (dir_ / "missing-program").string();
  map[4] = "Key F1";
  for (const char* key : {"1", "2", "3"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Dispatch(key, kRmx128), "") << key;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("program start"), std::string::npos)
        << key;
  }
  EXPECT_EQ(Dispatch("4", kRmx128), "+112 -112");
}

// The window events that run inside a dispatch may reload the maps; the key plays the entry it
// was dispatched with.
TEST_F(KeyDispatchTest, AReloadDuringTheWindowEventsDoesNotChangeTheKeyBeingPlayed) {
  KeyMap* map = nullptr;
  int runs = 0;
  // The second run of the window events comes after the key was looked up.
  KeyDispatch reloading(engine_, ports_, [&map, &runs] {
    if (++runs == 2) {
      (*map)[1] = "Key F2";
    }
  });
  map = &reloading.MapOf(kRmx128);
  (*map)[1] = "Key F1";
  recorder_.ClearEvents();
  reloading.DispatchKeyCode("1", kRmx128);
  EXPECT_EQ(KeyEventTrace(recorder_.Events()), "+112 -112");
}

TEST_F(KeyDispatchTest, UnknownModelsAreIgnored) {
  for (int model : {0, 5, -1}) {
    EXPECT_EQ(Dispatch("1", model), "") << model;
  }
}

}  // namespace
}  // namespace dravost
