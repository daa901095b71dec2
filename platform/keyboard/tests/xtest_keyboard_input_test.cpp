#include <X11/keysym.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/keyboard/keyboard_backends.h"
#include "platform/keyboard/recorder.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/keyboard/testing/x_request_counter.h"
#include "testing/scoped_environment.h"

namespace platform {
namespace {

using std::chrono::seconds;

constexpr uint8_t kShift = 0x10;
constexpr uint8_t kAlt = 0x12;
constexpr uint8_t kCapsLock = 0x14;
constexpr uint8_t kInsert = 0x2D;
constexpr uint8_t kNumLock = 0x90;

// What the queries of a key gave while it was watched.
struct Seen {
  int presses = 0;    // queries that had kAsyncKeyStatePressed
  uint16_t last = 0;  // the last query's state

  friend bool operator==(const Seen&, const Seen&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.presses << " presses, last state 0x" << std::hex << seen.last << std::dec;
  }
};

// Queries the keys in turn, as the polling timer does, for long enough that what other clients did
// has arrived: the backend reads its connection only every so often. Where there is an event loop,
// it runs before each round, as it does between the timer's ticks.
std::map<uint8_t, Seen> Watch(KeyboardInput& input, const std::vector<uint8_t>& keys,
                              std::chrono::milliseconds duration = std::chrono::milliseconds(50)) {
  std::map<uint8_t, Seen> seen;
  auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::processEvents();
    }
    for (uint8_t key : keys) {
      uint16_t state = input.AsyncKeyState(key);
      seen[key].presses += (state & kAsyncKeyStatePressed) != 0 ? 1 : 0;
      seen[key].last = state;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return seen;
}

// Each test owns the server's input focus and starts with Caps Lock and Num Lock off.
class XTestKeyboardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = XFocusWindow::Open(error);
    if (!window_) {
      GTEST_SKIP() << "needs an X server: " << error;
    }
    window_->SetCapsLock(false);
    window_->SetNumLock(false);
    input_ = OpenXTestKeyboardInput(error);
    ASSERT_NE(input_, nullptr) << error;
  }

  void TearDown() override {
    if (window_) {
      window_->SetCapsLock(false);
      window_->SetNumLock(false);
    }
  }

  void Send(uint8_t virtual_key, bool up) {
    input_->SendKeyEvent(
        {virtual_key, ScanCodeOf(virtual_key), kKeyEventExtended | (up ? kKeyEventKeyUp : 0u)});
  }
  void Tap(uint8_t virtual_key) {
    Send(virtual_key, false);
    Send(virtual_key, true);
  }
  void TapCharacter(uint8_t character) {
    input_->SendKeyEvent({0, 0, kKeyEventCharacter, character});
    input_->SendKeyEvent({0, 0, kKeyEventCharacter | kKeyEventKeyUp, character});
  }

  // Gives the test's thread an event loop, and a backend opened now, whose connection it watches.
  std::unique_ptr<KeyboardInput> OpenWithEventLoop() {
    application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    std::string error;
    std::unique_ptr<KeyboardInput> input = OpenXTestKeyboardInput(error);
    EXPECT_NE(input, nullptr) << error;
    return input;
  }

  std::vector<unsigned long> Keysyms(const std::vector<XKeyPress>& presses) {
    std::vector<unsigned long> keysyms;
    for (const XKeyPress& press : presses) {
      keysyms.push_back(press.keysym);
    }
    return keysyms;
  }

  std::unique_ptr<XFocusWindow> window_;
  std::unique_ptr<KeyboardInput> input_;
  int argc_ = 1;
  char name_[26] = "xtest_keyboard_input_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> application_;
};

TEST_F(XTestKeyboardInputTest, TypesLettersDigitsFullStopFunctionKeysAndChords) {
  Tap('A');
  Send(kShift, false);
  Tap('A');
  Send(kShift, true);
  Tap(kCapsLock);
  Tap('B');
  Tap(kCapsLock);
  Tap('B');
  Tap('3');
  Tap(0xBE);  // full stop
  Tap(0x74);  // F5
  Send(kAlt, false);
  Tap(0x73);  // F4
  Send(kAlt, true);
  input_->Flush();

  std::vector<XKeyPress> presses = window_->WaitForKeyPresses(12, seconds(5));
  EXPECT_EQ(Keysyms(presses),
            (std::vector<unsigned long>{XK_a, XK_Shift_L, XK_A, XK_Caps_Lock, XK_B, XK_Caps_Lock,
                                        XK_b, XK_3, XK_period, XK_F5, XK_Alt_L, XK_F4}));
  EXPECT_EQ(window_->Text(), "aABb3.");
  ASSERT_EQ(presses.size(), 12u);
  EXPECT_NE(presses[11].state & kXMod1Mask, 0u) << "F4 with Alt held";
}

// Every character that the layout has a key for comes out as itself, with the Shift that the
// layout asks for and nothing added by the backend.
TEST_F(XTestKeyboardInputTest, TypesEveryCharacterOfTheLayout) {
  std::string expected;
  size_t presses = 0;
  for (int character = 0x20; character < 0x7F; ++character) {
    std::optional<LayoutKey> key = LayoutKeyFor(static_cast<uint8_t>(character));
    ASSERT_TRUE(key.has_value()) << character;
    if (key->shift) {
      Send(kShift, false);
      ++presses;
    }
    Tap(key->virtual_key);
    ++presses;
    if (key->shift) {
      Send(kShift, true);
    }
    expected += static_cast<char>(character);
  }
  input_->Flush();
  window_->WaitForKeyPresses(presses, seconds(10));
  EXPECT_EQ(window_->Text(), expected);
}

TEST_F(XTestKeyboardInputTest, CapsLockToggleIsTheServersIndicator) {
  EXPECT_EQ(input_->KeyState(kCapsLock), 0);
  Tap(kCapsLock);
  EXPECT_EQ(input_->KeyState(kCapsLock), kKeyStateToggled);
  Send(kCapsLock, false);
  EXPECT_EQ(input_->KeyState(kCapsLock), kKeyStateToggled | kKeyStateDown) << "held";
  Send(kCapsLock, true);
  EXPECT_EQ(input_->KeyState(kCapsLock), 0);
  input_->AsyncKeyState(kCapsLock);
  EXPECT_EQ(input_->KeyState(kCapsLock), 0) << "as the server has it";
  window_->SetCapsLock(true);
  Watch(*input_, {kCapsLock});
  EXPECT_EQ(input_->KeyState(kCapsLock), kKeyStateToggled) << "locked by another client";
}

TEST_F(XTestKeyboardInputTest, InsertToggleFlipsWithEachPress) {
  uint16_t before = input_->KeyState(kInsert) & kKeyStateToggled;
  Tap(kInsert);
  EXPECT_EQ(input_->KeyState(kInsert), before ^ kKeyStateToggled);
  Tap(kInsert);
  EXPECT_EQ(input_->KeyState(kInsert), before);

  // Held until the server repeats it: still one press for the toggle.
  Send(kInsert, false);
  input_->Flush();
  size_t presses = window_->WaitForKeyPresses(100, std::chrono::milliseconds(1500)).size();
  Send(kInsert, true);
  ASSERT_GT(presses, 4u) << "the server repeats a held key";
  EXPECT_EQ(input_->KeyState(kInsert), before ^ kKeyStateToggled);
}

TEST_F(XTestKeyboardInputTest, AsyncStateSeesHeldKeysAndEveryPressSinceTheLastQuery) {
  input_->AsyncKeyState('L');
  EXPECT_EQ(input_->AsyncKeyState('L'), 0);

  // Pressed and released between two queries: the press is not lost.
  Tap('L');
  EXPECT_EQ(input_->AsyncKeyState('L'), kAsyncKeyStatePressed);
  EXPECT_EQ(input_->AsyncKeyState('L'), 0);

  Send('C', false);
  EXPECT_EQ(input_->AsyncKeyState('C'), kKeyStateDown | kAsyncKeyStatePressed);
  EXPECT_EQ(input_->AsyncKeyState('C'), kKeyStateDown);
  Send('C', true);
  EXPECT_EQ(input_->AsyncKeyState('C'), 0);

  // Either Shift key is the generic Shift.
  Send(0xA1, false);
  EXPECT_EQ(input_->AsyncKeyState(kShift), kKeyStateDown | kAsyncKeyStatePressed);
  EXPECT_EQ(input_->KeyState(kShift) & kKeyStateDown, kKeyStateDown);
  Send(0xA1, true);
  EXPECT_EQ(input_->AsyncKeyState(kShift), 0);
}

// Keys that another client presses (a real keyboard, here the focus window's own XTest) count:
// each press once, and the key is held until the client lets it go.
TEST_F(XTestKeyboardInputTest, AsyncStateSeesKeysOfOtherClients) {
  Watch(*input_, {'D', kShift, 0xA1, kInsert});
  window_->TapKeyAsUser(XK_d);
  EXPECT_EQ(Watch(*input_, {'D'})['D'], (Seen{1, 0})) << "tapped";

  struct Case {
    unsigned long keysym;
    std::vector<uint8_t> virtual_keys;
  };
  for (const Case& key :
       {Case{XK_d, {'D'}}, Case{XK_Shift_R, {kShift, 0xA1}}, Case{XK_Insert, {kInsert}}}) {
    window_->SetKeyAsUser(key.keysym, true);
    std::map<uint8_t, Seen> held = Watch(*input_, key.virtual_keys);
    window_->SetKeyAsUser(key.keysym, false);
    std::map<uint8_t, Seen> let_go = Watch(*input_, key.virtual_keys);
    for (uint8_t virtual_key : key.virtual_keys) {
      EXPECT_EQ(held[virtual_key], (Seen{1, kKeyStateDown})) << int(virtual_key);
      EXPECT_EQ(let_go[virtual_key], (Seen{0, 0})) << int(virtual_key);
    }
  }

  window_->SetKeyAsUser(XK_Shift_L, true);
  Watch(*input_, {kShift});
  EXPECT_EQ(input_->KeyState(kShift), kKeyStateDown);
  window_->SetKeyAsUser(XK_Shift_L, false);
  Watch(*input_, {kShift});
  EXPECT_EQ(input_->KeyState(kShift), 0);
}

// The backend reads its connection only every so often, but a press made between two queries shows
// in exactly one later query however close the queries and the presses come, and a key event of
// the backend's own shows in the very next query.
TEST_F(XTestKeyboardInputTest, NoPressIsLostBetweenReadsOfTheConnection) {
  Watch(*input_, {'L', 'C', 'D'});
  for (int round = 0; round < 10; ++round) {
    std::map<uint8_t, Seen> seen;
    auto count = [&](uint8_t key, uint16_t state) {
      seen[key].presses += (state & kAsyncKeyStatePressed) != 0 ? 1 : 0;
    };
    window_->TapKeyAsUser(XK_l);
    count('L', input_->AsyncKeyState('L'));
    window_->TapKeyAsUser(XK_c);
    window_->TapKeyAsUser(XK_d);
    Tap('D');
    uint16_t own = input_->AsyncKeyState('D');
    EXPECT_EQ(own, kAsyncKeyStatePressed) << "round " << round;
    count('D', own);
    for (const auto& [key, watched] : Watch(*input_, {'L', 'C', 'D'})) {
      seen[key].presses += watched.presses;
      seen[key].last = watched.last;
    }
    EXPECT_EQ(seen, (std::map<uint8_t, Seen>{{'C', {1, 0}}, {'D', {1, 0}}, {'L', {1, 0}}}))
        << "round " << round;
  }
}

// Keys of the numeric block are virtual keys, not places on the keyboard: each types its digit
// whatever Num Lock says, and Num Lock stays as it was.
TEST_F(XTestKeyboardInputTest, NumericBlockDigitsAreDigitsWhateverNumLockSays) {
  const std::vector<unsigned long> digits = {XK_KP_0, XK_KP_1, XK_KP_2,      XK_KP_3,
                                             XK_KP_4, XK_KP_5, XK_KP_6,      XK_KP_7,
                                             XK_KP_8, XK_KP_9, XK_KP_Decimal};
  for (bool num_lock : {false, true}) {
    window_->SetNumLock(num_lock);
    Watch(*input_, {kNumLock});
    window_->Clear();
    for (uint8_t key = 0x60; key <= 0x69; ++key) {
      Tap(key);
    }
    Tap(0x6E);
    input_->Flush();
    EXPECT_EQ(Keysyms(window_->WaitForKeyPresses(digits.size(), seconds(5))), digits)
        << "Num Lock " << num_lock;
    EXPECT_EQ(window_->Text(), "0123456789.") << "Num Lock " << num_lock;
    EXPECT_EQ(input_->KeyState(kNumLock), num_lock ? kKeyStateToggled : 0);
  }
}

// Keys and characters that the server's keymap lacks are bound to a spare key for the moment of
// the tap, and the keymap is given back as it was once they have lain unused.
TEST_F(XTestKeyboardInputTest, KeysAndCharactersTheKeymapLacksAreBoundForTheMomentOfTheTap) {
  const std::vector<unsigned long> missing = {XK_F13, XK_F16, XK_Clear, XK_Select, XK_Execute};
  for (unsigned long keysym : missing) {
    ASSERT_FALSE(window_->KeymapCarries(keysym)) << "the keymap has " << keysym;
  }
  for (uint8_t key : {0x7C, 0x7F, 0x0C, 0x29, 0x2B, 0x2A}) {  // F13, F16, Clear, Select...
    Tap(key);
  }
  for (uint8_t character : {0xE9, 0xC9, 0xA3, 0x80, 0xE9}) {  // é É £ € é
    TapCharacter(character);
  }
  input_->Flush();
  EXPECT_EQ(Keysyms(window_->WaitForKeyPresses(11, seconds(5))),
            (std::vector<unsigned long>{XK_F13, XK_F16, XK_Clear, XK_Select, XK_Execute, XK_Print,
                                        XK_eacute, XK_Eacute, XK_sterling, 0x10020ac, XK_eacute}));
  EXPECT_EQ(window_->Text(), "\v\xe9\xc9\xa3\xe9");  // Clear types a vertical tab
  Tap(0x7C);
  EXPECT_EQ(input_->AsyncKeyState(0x7C), kAsyncKeyStatePressed) << "the bound key is F13's";

  Watch(*input_, {'L'}, std::chrono::milliseconds(1500));
  for (unsigned long keysym : missing) {
    EXPECT_FALSE(window_->KeymapCarries(keysym)) << "still bound: " << keysym;
  }
}

// An idle query makes no X request: the backend reads its connection only when the server has
// sent something. Key events wait for the flush, and a Caps Lock query between them asks nothing
// of the server; the next asynchronous query takes one round trip.
TEST_F(XTestKeyboardInputTest, AnIdleQueryAsksNothingOfTheServerAndEventsWaitForTheFlush) {
  std::string error;
  std::unique_ptr<XRequestCounter> counter = XRequestCounter::Start(error);
  ASSERT_NE(counter, nullptr) << error;
  Watch(*input_, {'L', '\r', kInsert});
  counter->Take();
  Watch(*input_, {'L', '\r', kInsert});
  input_->KeyState(kInsert);
  EXPECT_TRUE(counter->Take().empty()) << "idle";

  for (char letter : std::string("aBcD")) {
    const bool upper = letter >= 'A' && letter <= 'Z';
    if (upper != ((input_->KeyState(kCapsLock) & kKeyStateToggled) != 0)) {
      Tap(kCapsLock);
    }
    Tap(static_cast<uint8_t>(upper ? letter : letter - 'a' + 'A'));
  }
  // Requests held back show nowhere: the pause gives any that went out early time to be counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(counter->Take().empty()) << "before the flush";

  input_->Flush();
  std::vector<XKeyPress> presses = window_->WaitForKeyPresses(7, seconds(5));
  EXPECT_EQ(window_->Text(), "aBcD");
  std::vector<XRequest> typed = counter->Take();
  EXPECT_EQ(typed.size(), 14u);
  EXPECT_TRUE(std::all_of(typed.begin(), typed.end(),
                          [](const XRequest& request) { return request.fake_input; }));

  input_->AsyncKeyState('L');
  EXPECT_EQ(counter->Take().size(), 1u) << "one round trip";
}

// Where the thread has an event loop, the loop watches the connection and a query looks at nothing
// itself: what another client did shows once the loop has run, each press once, and the backend's
// own key events still count at once.
TEST_F(XTestKeyboardInputTest, AnEventLoopWatchesTheConnectionForTheQueries) {
  std::unique_ptr<KeyboardInput> input = OpenWithEventLoop();
  ASSERT_NE(input, nullptr);
  Watch(*input, {'L', kCapsLock});

  window_->TapKeyAsUser(XK_l);
  window_->SetCapsLock(true);
  // Nothing shows when the server has sent the backend the other client's events without running
  // the loop; the pause gives them time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(input->AsyncKeyState('L'), 0) << "before the loop ran";
  EXPECT_EQ(input->KeyState(kCapsLock), 0) << "before the loop ran";
  EXPECT_EQ(Watch(*input, {'L'})['L'], (Seen{1, 0}));
  EXPECT_EQ(input->KeyState(kCapsLock), kKeyStateToggled) << "locked by another client";

  input->SendKeyEvent({'M', ScanCodeOf('M'), 0});
  EXPECT_EQ(input->KeyState('M') & kKeyStateDown, kKeyStateDown);
  input->SendKeyEvent({'M', ScanCodeOf('M'), kKeyEventKeyUp});
  EXPECT_EQ(input->AsyncKeyState('M'), kAsyncKeyStatePressed);
  input->Flush();
  EXPECT_EQ(window_->WaitForKeyPresses(2, seconds(5)).back().keysym, XK_M) << "Caps Lock is on";
}

// Runs the event loop until DONE holds or the wait is over.
bool RunEventsUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds wait = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + wait;
  while (!done() && std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return done();
}

// The polling timer leaves its queries out between notices, so every change must bring one: a key
// of another client once the event loop has read it, a key event of the backend's own at once.
// Without an event loop only a query would learn of a change, and there are no notices.
TEST_F(XTestKeyboardInputTest, NoticesComeWithEveryKeyWhereAnEventLoopWatches) {
  int notices = 0;
  EXPECT_FALSE(input_->NotifyKeyStateChanges([&notices] { ++notices; })) << "no event loop";
  std::unique_ptr<KeyboardInput> input = OpenWithEventLoop();
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(input->NotifyKeyStateChanges([&notices] { ++notices; }));
  Watch(*input, {'L'});

  notices = 0;
  RunEventsUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(notices, 0) << "idle";
  window_->TapKeyAsUser(XK_l);
  EXPECT_TRUE(RunEventsUntil([&notices] { return notices > 0; })) << "another client's key";
  EXPECT_EQ(Watch(*input, {'L'})['L'], (Seen{1, 0}));

  notices = 0;
  input->SendKeyEvent({'M', ScanCodeOf('M'), 0});
  EXPECT_EQ(notices, 1) << "the backend's own key event";
  input->SendKeyEvent({'M', ScanCodeOf('M'), kKeyEventKeyUp});
  input->Flush();
  Watch(*input, {'M'});

  input->NotifyKeyStateChanges(nullptr);
  notices = 0;
  window_->TapKeyAsUser(XK_l);
  EXPECT_EQ(Watch(*input, {'L'})['L'], (Seen{1, 0}));
  EXPECT_EQ(notices, 0) << "ended";
}

// What the server sends is taken when the loop finds the connection readable, however long the
// queries wait: events left in Xlib's queue would leave the connection unread, and the loop would
// spin until a query took them. Each key still brings its notice. Nothing shows a loop that sleeps
// but the wake-ups it does not make, so the loop runs for a while.
TEST_F(XTestKeyboardInputTest, TheEventLoopSleepsWhileEventsWaitForAQuery) {
  std::unique_ptr<KeyboardInput> input = OpenWithEventLoop();
  ASSERT_NE(input, nullptr);
  int notices = 0;
  ASSERT_TRUE(input->NotifyKeyStateChanges([&notices] { ++notices; }));
  window_->TapKeyAsUser(XK_l);
  ASSERT_TRUE(RunEventsUntil([&notices] { return notices > 0; }));
  const int first_notices = notices;

  window_->TapKeyAsUser(XK_l);
  int wake_ups = 0;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                   [&wake_ups] { ++wake_ups; });
  QTimer::singleShot(std::chrono::milliseconds(200), application_.get(), &QCoreApplication::quit);
  application_->exec();

  EXPECT_LT(wake_ups, 20);
  EXPECT_GT(notices, first_notices) << "the second key";
  EXPECT_EQ(Watch(*input, {'L'})['L'], (Seen{1, 0})) << "both presses, taken at the first query";
  input->NotifyKeyStateChanges(nullptr);
}

TEST_F(XTestKeyboardInputTest, KeyHeldBeforeTheBackendOpenedIsHeld) {
  window_->SetKeyAsUser(XK_e, true);
  std::string error;
  input_ = OpenXTestKeyboardInput(error);
  ASSERT_NE(input_, nullptr) << error;
  EXPECT_EQ(input_->AsyncKeyState('E'), kKeyStateDown) << "held, but pressed before";
  window_->SetKeyAsUser(XK_e, false);
  EXPECT_EQ(Watch(*input_, {'E'})['E'], (Seen{0, 0}));
}

TEST_F(XTestKeyboardInputTest, HeldKeysAndSentKeysOutlastAKeymapChange) {
  window_->SetKeyAsUser(XK_f, true);
  EXPECT_EQ(Watch(*input_, {'F'})['F'], (Seen{1, kKeyStateDown}));
  window_->RewriteKeymap();
  EXPECT_EQ(Watch(*input_, {'F'})['F'], (Seen{0, kKeyStateDown}));
  window_->SetKeyAsUser(XK_f, false);
  EXPECT_EQ(Watch(*input_, {'F'})['F'], (Seen{0, 0}));
  Tap('G');
  EXPECT_EQ(input_->AsyncKeyState('G'), kAsyncKeyStatePressed);
  EXPECT_EQ(window_->WaitForKeyPresses(2, seconds(5)).back().keysym, XK_g);
}

TEST_F(XTestKeyboardInputTest, IsWhatOpenKeyboardInputChoosesWhereADisplayIsSet) {
  for (const char* name : {"x11", ""}) {
    quorvant::testing::ScopedEnvironment backend("QUORVANT_KEYBOARD", name);
    std::unique_ptr<KeyboardInput> input = OpenKeyboardInput();
    EXPECT_EQ(dynamic_cast<Recorder*>(input.get()), nullptr) << name;
  }
}

// A private Xvfb that a test can end under the backend.
class PrivateXServer {
 public:
  // Nothing when Xvfb cannot be started.
  static std::unique_ptr<PrivateXServer> Start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb",     "-displayfd", "3", "-nolisten", "tcp",
                                     "-noreset", "-screen",    "0", "640x480x24"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    auto server = std::unique_ptr<PrivateXServer>(new PrivateXServer(spawned == 0 ? pid : -1));
    std::string number;
    char digit = 0;
    pollfd ready{fds[0], POLLIN, 0};
    while (spawned == 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &digit, 1) == 1 &&
           digit != '\n') {
      number += digit;
    }
    close(fds[0]);
    if (number.empty()) {
      return nullptr;
    }
    server->display_ = ":" + number;
    return server;
  }

  ~PrivateXServer() { Stop(); }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& DisplayName() const { return display_; }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  explicit PrivateXServer(pid_t pid) : pid_(pid) {}

  pid_t pid_;
  std::string display_;
};

// The program outlives its X server: once the connection is lost, key events are dropped, no key is
// down, and one line says so.
TEST(XTestKeyboardInputLostServerTest, GoesOnWithoutKeysAfterTheServerGoesAway) {
  std::unique_ptr<PrivateXServer> server = PrivateXServer::Start();
  if (!server) {
    GTEST_SKIP() << "needs Xvfb";
  }
  std::unique_ptr<KeyboardInput> input;
  {
    quorvant::testing::ScopedEnvironment display("DISPLAY", server->DisplayName().c_str());
    std::string error;
    input = OpenXTestKeyboardInput(error);
    ASSERT_NE(input, nullptr) << error;
  }
  input->SendKeyEvent({'S', ScanCodeOf('S'), 0});
  ASSERT_EQ(input->AsyncKeyState('S'), kKeyStateDown | kAsyncKeyStatePressed);

  server->Stop();
  ::testing::internal::CaptureStderr();
  Seen seen = Watch(*input, {'S'})['S'];
  input->SendKeyEvent({'S', ScanCodeOf('S'), kKeyEventKeyUp});
  uint16_t caps_lock = input->KeyState(kCapsLock);
  uint16_t held_again = input->AsyncKeyState('S');
  std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(seen, (Seen{0, 0}));
  EXPECT_EQ(caps_lock, 0);
  EXPECT_EQ(held_again, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("X server"), std::string::npos) << log;
}

// A lost connection stays readable for ever; an event loop that watched it goes back to waiting.
TEST(XTestKeyboardInputLostServerTest, AnEventLoopWaitsAgainAfterTheServerGoesAway) {
  std::unique_ptr<PrivateXServer> server = PrivateXServer::Start();
  if (!server) {
    GTEST_SKIP() << "needs Xvfb";
  }
  int argc = 1;
  char name[] = "xtest_keyboard_input_test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  std::unique_ptr<KeyboardInput> input;
  {
    quorvant::testing::ScopedEnvironment display("DISPLAY", server->DisplayName().c_str());
    std::string error;
    input = OpenXTestKeyboardInput(error);
    ASSERT_NE(input, nullptr) << error;
  }

  int notices = 0;
  ASSERT_TRUE(input->NotifyKeyStateChanges([&notices] { ++notices; }));

  server->Stop();
  ::testing::internal::CaptureStderr();
  int wake_ups = 0;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                   [&wake_ups] { ++wake_ups; });
  QTimer::singleShot(std::chrono::milliseconds(200), &application, &QCoreApplication::quit);
  application.exec();
  std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_LT(wake_ups, 20);
  EXPECT_GE(notices, 1) << "the loss lets go of every key";
  EXPECT_EQ(input->AsyncKeyState('S'), 0);
  EXPECT_NE(log.find("X server"), std::string::npos) << log;
}

}  // namespace
}  // namespace platform
