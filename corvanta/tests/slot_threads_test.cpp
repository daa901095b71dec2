// Slots and poll threads through libcorvanta.so, with the sample plug-in tools/ecr_plugin on
// pseudo-terminal lines, in both thread modes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corvanta/corvanta_host.h"
#include "corvanta/tests/ecrsim_process.h"
#include "corvanta/tests/test_deadline.h"
#include "testing/xbase_files.h"
#include "tools/pty_line/pty_line.h"

namespace corvanta {
namespace {

using std::chrono::milliseconds;
using testing::PortFolder;

constexpr int kHeartbeat = 9;
constexpr milliseconds kWait{5000};
// The bound on a test whose threads could wait for each other for ever.
constexpr std::chrono::seconds kBound{20};

std::string BuiltLibrary(const std::string& name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" /
          name)
      .string();
}

const std::string kPlugin = BuiltLibrary("libecr_plugin.so");

// Window word of a set: set s, word w is 100 * (s + 1) + w.
int32_t Window(int set, int word) {
  return 100 * (set + 1) + word;
}

// The host's windows: the last text of each and how many texts it got. While synchronous, a text
// waits, as a synchronous window message does, until the window thread (the test's) handles it.
// One for the whole program, registered for good: poll threads may set a text after a test.
class Windows {
 public:
  static Windows& Host() {
    static Windows* host = new Windows;
    return *host;
  }

  size_t Count(int32_t window) {
    std::lock_guard lock(mutex_);
    return texts_[window].second;
  }
  std::string Last(int32_t window) {
    std::lock_guard lock(mutex_);
    return texts_[window].first;
  }
  // Waits until the window has had more than count texts.
  bool WaitBeyond(int32_t window, size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] { return texts_[window].second > count; });
  }

  // Off: every text that waits is let go, and none waits any more.
  void SetSynchronous(bool synchronous) {
    std::lock_guard lock(mutex_);
    synchronous_ = synchronous;
    changed_.notify_all();
  }
  // On the window thread: handles the texts as they come until the window has had more than
  // count texts.
  bool HandleBeyond(int32_t window, size_t count) {
    std::unique_lock lock(mutex_);
    auto end = std::chrono::steady_clock::now() + kWait;
    for (;;) {
      handled_ = posted_;
      changed_.notify_all();
      if (texts_[window].second > count) {
        return true;
      }
      if (!changed_.wait_until(
              lock, end, [&] { return posted_ > handled_ || texts_[window].second > count; })) {
        return false;
      }
    }
  }

 private:
  Windows() { CorvantaSetWindowTextSink(&Windows::OnText, this); }

  static void OnText(void* context, CorvantaWindow window, const char* text) {
    auto* self = static_cast<Windows*>(context);
    std::unique_lock lock(self->mutex_);
    if (self->synchronous_) {
      uint64_t ticket = ++self->posted_;
      self->changed_.notify_all();
      self->changed_.wait(lock, [&] { return self->handled_ >= ticket || !self->synchronous_; });
    }
    auto& entry = self->texts_[static_cast<int32_t>(window)];
    entry = {text, entry.second + 1};
    self->changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int32_t, std::pair<std::string, size_t>> texts_;
  bool synchronous_ = false;
  uint64_t posted_ = 0;
  uint64_t handled_ = 0;
};

// The sample plug-in's counters, once the library has loaded it.
struct PluginCounters {
  PluginCounters() {
    void* plugin = dlopen(kPlugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (plugin != nullptr) {
      loads = reinterpret_cast<int32_t (*)()>(dlsym(plugin, "EcrPluginLoads"));
      calls = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(plugin, "EcrPluginCalls"));
      lines = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(plugin, "EcrPluginLines"));
      overlaps = reinterpret_cast<int32_t (*)()>(dlsym(plugin, "EcrPluginOverlaps"));
      dlclose(plugin);
    }
  }
  int32_t (*loads)() = nullptr;
  int32_t (*calls)(int32_t) = nullptr;
  int32_t (*lines)(int32_t) = nullptr;
  int32_t (*overlaps)() = nullptr;
};

const std::string kHookPlugin =
    (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libcorvanta_hook_plugin.so")
        .string();

// Creates the poll threads of the mode as a host does: the main thread with window set 0, or a
// thread for each slot given with the slot's set; the handles.
std::vector<int32_t> CreateThreads(const std::string& folder, int mode,
                                   const std::vector<int>& slots) {
  std::vector<int32_t> handles;
  for (int s : mode == 0 ? std::vector<int>{0} : slots) {
    std::array<int32_t, 12> w{};
    for (int word = 0; word < 12; ++word) {
      w[word] = Window(s, word);
    }
    handles.push_back(mode == 0 ? createThr(folder.c_str(), w[0], w[1], w[2], w[3], w[4], w[5],
                                            w[6], w[7], w[8], w[9], w[10], w[11], 0, 0)
                                : createThrTH(folder.c_str(), w[0], w[1], w[2], w[3], w[4], w[5],
                                              w[6], w[7], w[8], w[9], w[10], w[11], 0, 0, s));
  }
  return handles;
}

// What the hook plug-in's handler does on a poll thread, as a test sets it: it counts its calls
// and the calls that overlap another on the same port, reads the bytes that wait and looks an
// item up (two window texts); then it may start the poll threads of the mode as the host does,
// and may wait until the test lets it go. One for the whole program: a handler may still be
// running when a test ends.
class HandlerScript {
 public:
  static HandlerScript& Script() {
    static HandlerScript* script = new HandlerScript;
    return *script;
  }
  static void Handle(int32_t port) { Script().Run(port); }
  static int32_t Calls(int32_t port) { return Script().calls_[port].load(); }

  void Set(const std::string& folder, int mode, bool starts_threads) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
    mode_ = mode;
    starts_threads_ = starts_threads;
  }
  int32_t Overlaps() const { return overlaps_; }

  // From now on a call, once it has done its work, waits until LetGo.
  void Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
    held_ = false;
  }
  // Waits until a call is held.
  bool WaitHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] { return held_; });
  }
  void LetGo() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }

 private:
  void Run(int32_t port) {
    if (port < 1 || port > 8) {
      return;
    }
    if (running_[port]++ != 0) {
      ++overlaps_;
    }
    ++calls_[port];
    while (Sbuff(port) > 0) {
      GSgetC(port);
    }
    char code[16];
    char description[40];
    int16_t vat = 0;
    double price = 0;
    double discount = 0;
    GetPLU("123", code, description, &vat, &price, &discount, port);
    std::unique_lock lock(mutex_);
    if (starts_threads_) {
      std::string folder = folder_;
      int mode = mode_;
      lock.unlock();
      CreateThreads(folder, mode, {port});
      lock.lock();
    }
    if (holding_) {
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [&] { return !holding_; });
    }
    --running_[port];
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string folder_;
  int mode_ = 0;
  bool starts_threads_ = false;
  bool holding_ = false;
  bool held_ = false;
  std::array<std::atomic<int32_t>, 9> calls_{};
  std::array<std::atomic<int32_t>, 9> running_{};
  std::atomic<int32_t> overlaps_{0};
};

class SlotThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int port = 1; port <= 8; ++port) {
      lines_.push_back(std::make_unique<tools::PtyLine>());
      lines_.back()->Link(folder_.Path(), port);
      ASSERT_EQ(OpenPort(port, 9600, 'n', 8, 1), 1);
    }
    quorvant::testing::WriteDbf(folder_.Path() + "/PLUS.dbf",
                                {{"PLUCODE", 'C', 15}, {"DESCR", 'C', 40}, {"PRICE", 'N', 10}}, 1,
                                [](uint32_t, std::vector<std::string>& values) {
                                  values = {"123", "1/2 KG", "2.50"};
                                });
    quorvant::testing::WriteCdx(folder_.Path() + "/PLUS.cdx", "TAGCODE", "PLUCODE", 15,
                                {{"123", 1}});
  }
  void TearDown() override {
    windows_.SetSynchronous(false);
    ProcStatus(0, 0);
    ProcStatus(0, 1);
    for (int port = 1; port <= 8; ++port) {
      // Index 48 is never loaded: the slot keeps no flags and borrows nothing.
      SetActivitePort(port, 0, 0, 0, "", "", "", 48);
      ClosePort(port);
    }
  }

  void Send(int port, const std::string& bytes) {
    ASSERT_EQ(write(lines_[port - 1]->Master(), bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }

  std::string Folder() const { return folder_.Path() + "/"; }

  // Starts the poll threads of the mode: the main thread, or one a slot for the slots given.
  void Start(int mode, const std::vector<int>& slots) {
    ASSERT_EQ(ProcStatus(1, mode), 0);
    std::vector<int32_t> handles = CreateThreads(Folder(), mode, slots);
    if (mode == 0) {
      EXPECT_NE(handles[0], 0);
    }
  }

  // Gives the slots the hook plug-in, whose handler runs the script.
  void UseScript(const std::vector<int>& slots) {
    for (int s : slots) {
      SetActivitePort(s, s, 1, 1, "", kHookPlugin.c_str(), "CallHook", 11);
    }
    void* plugin = dlopen(kHookPlugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(plugin, nullptr);
    auto set_hook = reinterpret_cast<void (*)(void (*)(int32_t))>(dlsym(plugin, "SetHook"));
    ASSERT_NE(set_hook, nullptr);
    set_hook(&HandlerScript::Handle);
    dlclose(plugin);
  }

  // Waits until the counter of the port has gone beyond before.
  bool Beyond(int32_t (*counter)(int32_t), int port, int32_t before) {
    auto end = std::chrono::steady_clock::now() + kWait;
    while (counter(port) <= before) {
      if (std::chrono::steady_clock::now() > end) {
        return false;
      }
      std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
  }

  // Waits until the plug-in was called for the port more often than before.
  bool CalledAgain(int port, int32_t before) { return Beyond(counters_.calls, port, before); }

  // Waits until the plug-in has read one more line from the port. A call counts when it starts and
  // may still be reading when a test sends the next line, which that same call then takes.
  bool LineTaken(int port, int32_t before) { return Beyond(counters_.lines, port, before); }

  PortFolder folder_;
  std::vector<std::unique_ptr<tools::PtyLine>> lines_;
  Windows& windows_ = Windows::Host();
  PluginCounters counters_;
};

TEST_F(SlotThreadsTest, SlotsThatShareAProtocolLoadItOnceAndEachServesItsOwnPort) {
  SetActivitePort(1, 1, 1, 1, "first", kPlugin.c_str(), "ReadBarcodes", 10);
  SetActivitePort(2, 2, 1, 1, "second", kPlugin.c_str(), "ReadBarcodes", 10);
  PluginCounters counters;
  ASSERT_NE(counters.loads, nullptr);
  counters_ = counters;
  int32_t loads = counters_.loads();
  for (int mode : {0, 1}) {
    Start(mode, {1, 2});
    int set = mode == 0 ? 0 : 2;
    ASSERT_TRUE(windows_.WaitBeyond(Window(set, kHeartbeat), 0)) << mode;
    EXPECT_EQ(windows_.Last(Window(set, kHeartbeat)), "1");
    int32_t first = counters_.calls(1);
    int32_t second = counters_.calls(2);
    size_t views = windows_.Count(Window(set, 7));
    Send(2, "123\r");
    ASSERT_TRUE(CalledAgain(2, second)) << mode;
    ASSERT_TRUE(windows_.WaitBeyond(Window(set, 7), views)) << mode;
    EXPECT_EQ(windows_.Last(Window(set, 0)), "123");
    EXPECT_EQ(windows_.Last(Window(set, 1)), "1-2 KG" + std::string(33, ' '));
    EXPECT_EQ(windows_.Last(Window(set, 5)), "2");
    EXPECT_EQ(counters_.calls(1), first) << mode;
    ASSERT_EQ(ProcStatus(0, mode), 1) << mode;
  }
  EXPECT_EQ(counters_.loads(), loads);
  EXPECT_EQ(counters_.overlaps(), 0);
}

TEST_F(SlotThreadsTest, OnlySlotsWhoseFlagsAreBothSetArePolledSlotEightsOwnThreadAlways) {
  SetActivitePort(3, 3, 1, 1, "", kPlugin.c_str(), "ReadBarcodes", 20);
  // Borrows slot 3's plug-in, yet its first flag is 0.
  SetActivitePort(4, 4, 0, 1, "", kPlugin.c_str(), "ReadBarcodes", 20);
  PluginCounters counters;
  counters_ = counters;
  int32_t loads = counters_.loads();
  // A first flag of 0 at configuration loads nothing and gets no thread.
  SetActivitePort(5, 5, 0, 1, "", kPlugin.c_str(), "ReadBarcodes", 21);
  SetActivitePort(7, 7, 1, 1, "", kPlugin.c_str(), "ReadBarcodes", 20);
  SetActivitePort(8, 8, 1, 1, "", kPlugin.c_str(), "ReadBarcodes", 20);
  EXPECT_EQ(counters_.loads(), loads);
  Start(1, {3, 4, 7, 8});
  std::string folder = folder_.Path() + "/";
  EXPECT_EQ(createThrTH(folder.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5), 0);
  for (int port : {3, 7, 8}) {
    int32_t before = counters_.lines(port);
    Send(port, "x\r");
    EXPECT_TRUE(LineTaken(port, before)) << port;
  }
  // The second flag cleared while the threads run: slot 7 stops, slot 8 goes on.
  SetActivitePort(7, 7, 1, 0, "", kPlugin.c_str(), "ReadBarcodes", 20);
  SetActivitePort(8, 8, 1, 0, "", kPlugin.c_str(), "ReadBarcodes", 20);
  int32_t eight = counters_.lines(8);
  Send(8, "y\r");
  EXPECT_TRUE(LineTaken(8, eight));
  int32_t four = counters_.calls(4);
  int32_t seven = counters_.calls(7);
  Send(4, "z\r");
  Send(7, "z\r");
  // Once the bytes wait on their ports, two more heartbeats of each poll thread (slot 4 has none)
  // show a whole turn of it since: a turn sets its heartbeat before it looks at its port.
  for (int port : {4, 7}) {
    ASSERT_TRUE(Beyond([](int32_t p) -> int32_t { return Sbuff(p); }, port, 1)) << port;
  }
  for (int slot : {3, 7, 8}) {
    size_t beats = windows_.Count(Window(slot, kHeartbeat));
    EXPECT_TRUE(windows_.WaitBeyond(Window(slot, kHeartbeat), beats + 1)) << slot;
  }
  EXPECT_EQ(counters_.calls(4), four);
  EXPECT_EQ(counters_.calls(7), seven);
  EXPECT_EQ(ProcStatus(0, 1), 1);
}

TEST_F(SlotThreadsTest, AThreadStartedBeforeTheRunEndsAtOnceAndAStopEndsTheTurns) {
  SetActivitePort(1, 1, 1, 1, "", kPlugin.c_str(), "ReadBarcodes", 30);
  std::string folder = folder_.Path() + "/";
  ProcStatus(0, 0);
  int32_t early =
      createThr(folder.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, Window(0, kHeartbeat), 0, 0, 0, 0);
  EXPECT_NE(early, 0);
  // The thread started below waits for the early one, which ends without a turn.
  Start(0, {});
  ASSERT_TRUE(windows_.WaitBeyond(Window(0, kHeartbeat), 0));
  EXPECT_EQ(ProcStatus(0, 0), 1);
  // Closing a handle again closes nothing.
  EXPECT_EQ(ProcStatus(0, 0), 0);
  // A thread started with the run flag 0 turns no more, even once the flag is set again. A slot's
  // thread of the new run waits for it to end before its own first turn.
  createThr(folder.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, Window(0, kHeartbeat), 0, 0, 0, 0);
  size_t beats = windows_.Count(Window(0, kHeartbeat));
  size_t slot_beats = windows_.Count(Window(1, kHeartbeat));
  Start(1, {1});
  ASSERT_TRUE(windows_.WaitBeyond(Window(1, kHeartbeat), slot_beats));
  EXPECT_EQ(windows_.Count(Window(0, kHeartbeat)), beats);
}

TEST_F(SlotThreadsTest, QuickStopsAndStartsNeverServeASlotFromTwoThreads) {
  SetActivitePort(1, 1, 1, 1, "", kPlugin.c_str(), "ReadBarcodes", 40);
  PluginCounters counters;
  counters_ = counters;
  int32_t before = counters_.calls(1);
  std::atomic<bool> sending = true;
  std::thread sender([&] {
    while (sending) {
      Send(1, "1");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (int cycle = 0; cycle < 200; ++cycle) {
    int mode = cycle % 2;
    Start(mode, {1});
    ProcStatus(0, mode);
  }
  // The cycles may all end before a turn comes; one more run shows that the slot is still served.
  Start(0, {1});
  EXPECT_TRUE(CalledAgain(1, before));
  ProcStatus(0, 0);
  sending = false;
  sender.join();
  EXPECT_EQ(counters_.overlaps(), 0);
}

TEST_F(SlotThreadsTest, PluginsThatCannotServeAreNotRegistered) {
  // A copy of the plug-in in the current folder is not found by its bare name.
  quorvant::testing::ScratchFolder here;
  std::filesystem::copy_file(kPlugin, here.Path() / "libqvt_here_plugin.so");
  std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(here.Path());
  struct Case {
    const char* plugin;
    const char* handler;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"/nonexistent/libplugin.so", "ReadBarcodes", "cannot open"},
      {"libqvt_here_plugin.so", "ReadBarcodes", "cannot open"},
      {"libm.so.6", "ReadBarcodes", "no entry PROTCMD"},
      {kPlugin.c_str(), "NoSuchHandler", "no entry NoSuchHandler"},
      {nullptr, "ReadBarcodes", "no file named"},
      {kPlugin.c_str(), nullptr, "no handler named"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    SetActivitePort(6, 6, 1, 1, "", c.plugin, c.handler, 49);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.said), std::string::npos) << log;
  }
  std::filesystem::current_path(was);
  // The slot has no handler, and the protocol index is still free for a plug-in that serves.
  Start(1, {6});
  Send(6, "x");
  SetActivitePort(1, 1, 1, 1, "", kPlugin.c_str(), "ReadBarcodes", 49);
  PluginCounters counters;
  counters_ = counters;
  ASSERT_NE(counters_.calls, nullptr);
  EXPECT_EQ(counters_.calls(6), 0);
  int32_t before = counters_.calls(1);
  Start(1, {1});
  Send(1, "x");
  EXPECT_TRUE(CalledAgain(1, before));
}

TEST_F(SlotThreadsTest, IndexesOutOfRangeChangeNothing) {
  for (int32_t slot : {0, 9, -1, 0x10000}) {
    SetActivitePort(slot, 1, 1, 1, "", "/nonexistent.so", "h", 1);
  }
  for (int32_t index : {-1, 50}) {
    SetActivitePort(1, 1, 1, 1, "", "/nonexistent.so", "h", index);
  }
  std::string folder = folder_.Path() + "/";
  ProcStatus(1, 1);
  for (int32_t slot : {9, -1, 100}) {
    EXPECT_EQ(
        createThrTH(folder.c_str(), Window(8, 0), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, slot), 0);
  }
  EXPECT_EQ(createThrTH(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(ProcStatus(0, 7), 0);
  EXPECT_EQ(windows_.Count(Window(8, 0)), 0u);
}

TEST_F(SlotThreadsTest, RestartsFromTheWindowThreadNeverWaitForAPollThread) {
  testing::TestDeadline deadline(kBound);
  // Slot 8's own thread is the one that serves whatever its flags say.
  const std::vector<int> slots = {1, 2, 8};
  UseScript(slots);
  HandlerScript& script = HandlerScript::Script();
  struct Case {
    const char* name;
    int mode;
    // Every window text waits for this thread, which restarts the threads as a host's window
    // thread does.
    bool windows_wait;
    // The handler starts the poll threads of the mode, as the host does, on every call.
    bool starts_threads;
  };
  const Case cases[] = {
      {.name = "WindowsWaitOneThread", .mode = 0, .windows_wait = true, .starts_threads = false},
      {.name = "WindowsWaitThreadASlot", .mode = 1, .windows_wait = true, .starts_threads = false},
      {.name = "HandlerStartsOneThread", .mode = 0, .windows_wait = false, .starts_threads = true},
      {.name = "HandlerStartsThreadASlot",
       .mode = 1,
       .windows_wait = false,
       .starts_threads = true},
  };
  for (const Case& c : cases) {
    windows_.SetSynchronous(c.windows_wait);
    script.Set(Folder(), c.mode, c.starts_threads);
    std::vector<int> sets = c.mode == 0 ? std::vector<int>{0} : slots;
    for (int restart = 0; restart < 200; ++restart) {
      for (int port : slots) {
        Send(port, "123\r");
      }
      ProcStatus(0, c.mode);
      std::vector<size_t> beats;
      for (int set : sets) {
        beats.push_back(windows_.Count(Window(set, kHeartbeat)));
      }
      ASSERT_EQ(ProcStatus(1, c.mode), 0);
      CreateThreads(Folder(), c.mode, slots);
      // A thread of the run before may still give the heartbeat of the turn it was in; the one
      // after it is the new thread's, which turns only once that thread has ended.
      for (size_t i = 0; i < sets.size(); ++i) {
        ASSERT_TRUE(windows_.HandleBeyond(Window(sets[i], kHeartbeat), beats[i] + 1))
            << c.name << " restart " << restart << " set " << sets[i];
      }
    }
    ProcStatus(0, c.mode);
  }
  windows_.SetSynchronous(false);
  for (int port : slots) {
    EXPECT_GT(HandlerScript::Calls(port), 0) << port;
  }
  EXPECT_EQ(script.Overlaps(), 0);
}

TEST_F(SlotThreadsTest, AStartReturnsWhileTheOldHandlerRunsAndItsThreadWaitsForThatHandler) {
  testing::TestDeadline deadline(kBound);
  UseScript({1});
  HandlerScript& script = HandlerScript::Script();
  for (int mode : {0, 1}) {
    script.Set(Folder(), mode, false);
    int set = mode == 0 ? 0 : 1;
    Start(mode, {1});
    script.Hold();
    Send(1, "x");
    ASSERT_TRUE(script.WaitHeld()) << mode;
    size_t beats = windows_.Count(Window(set, kHeartbeat));
    ProcStatus(0, mode);
    ASSERT_EQ(ProcStatus(1, mode), 0);
    // The old handler is held until after the start: a start that waited for it would hang here.
    EXPECT_NE(CreateThreads(Folder(), mode, {1})[0], 0) << mode;
    int32_t calls = HandlerScript::Calls(1);
    Send(1, "y");
    // Nothing shows a thread that waits as it should; the moment gives one that does not the
    // time to turn and call the handler beside the held one.
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(windows_.Count(Window(set, kHeartbeat)), beats) << mode;
    EXPECT_EQ(HandlerScript::Calls(1), calls) << mode;
    script.LetGo();
    EXPECT_TRUE(windows_.WaitBeyond(Window(set, kHeartbeat), beats)) << mode;
    EXPECT_TRUE(Beyond(&HandlerScript::Calls, 1, calls)) << mode;
    ProcStatus(0, mode);
  }
  EXPECT_EQ(script.Overlaps(), 0);
}

}  // namespace
}  // namespace corvanta
