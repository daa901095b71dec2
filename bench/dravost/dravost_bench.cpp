// The running keyboard service as users run it, beside its floors in the same run, measured by
// hand: build/bin/bench_dravost [--seconds N] [--keys N]. Needs an X server on DISPLAY with the
// XTest and RECORD extensions (Xvfb has both).
//
// Four programs run at once, each with a keyboard of every model on a pseudo-terminal of its own:
// - dravost typing through XTest into the X server, its windows on that server, as in a session;
// - dravost with the recorder, which prints its key events on a pipe, without a display;
// - two floors, one for each: a minimal loop on the same 1 ms timer (a timerfd) that asks its
//   lines what waits (a FIONREAD each a tick) and reads one byte a tick from the first, and on the
//   end of a key-code frame does what the service does for the key: writes its two display lines
//   as the service writes them (six writes), then sends the entry's six key events through XTest
//   with one flush, or prints six lines in one write.
// Each floor checks its descriptors (lines, timer, X connection) before it says it is ready.
//
// 1. Idle: the processor time of each over N seconds (default 60), in windows with every program
//    started afresh, and the X requests that the programs make meanwhile. Targets: dravost through
//    XTest within 1.15 times its floor, and no X request on an idle tick.
// 2. Latency: N keys (default 1000) to the RMX-128 of each program in turn, their bytes paced as a
//    9600-baud line paces them (10 bits a byte); for each, the time from the frame's last byte on
//    the line to the first key press that a focused X client sees, or to the recorder's line.
//    Targets: median within 1.3 times the floor's, worst within 1.5 times the floor's worst.
//    The resident memory of each dravost before and after the keys.
// 3. Cost a key: N keys to the RMX-128 of each program in turn, a batch at a time with their frames
//    back to back on the line, so that every tick has a byte to read; the processor time and the
//    system calls (counted by the kernel where it lets this process count them: root, tracefs) that
//    each program spends on them beyond what it spends idle in as long, measured just before each
//    batch. Target: dravost through XTest within 3 times its floor in both.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/dravost/syscall_counter.h"
#include "keyboards/frames/control_bytes.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/frames/key_code_frame.h"
#include "keyboards/models/keyboard_models.h"
#include "platform/keyboard/testing/x_focus_window.h"
#include "platform/keyboard/testing/x_request_counter.h"
#include "service/dravost/scratch_configuration/scratch_configuration.h"
#include "testing/scratch_folder.h"
#include "tools/pty_line/pty_line.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kByteTime = std::chrono::microseconds(1042);  // 10 bits at 9600 baud
constexpr auto kTickInterval = 1ms;
// Every program starts afresh for each window of the idle time, so that the figures do not hang on
// one phase of the timers against each other, nor on where each program happened to start.
constexpr int kIdleWindows = 6;

// A program's keyboards, one of each model, on lines of their own.
constexpr std::size_t kKeyboards = keyboards::kModels.size();
using Lines = std::array<tools::PtyLine, kKeyboards>;

// Key 30 of the demonstration map plays "CAPKey A": with Caps Lock off, Caps Lock is tapped, then
// A, then Caps Lock again. Its first event is the Caps Lock press.
constexpr int kKey = 30;
const std::string kKeyFrame = keyboards::KeyCodeFrame(std::to_string(kKey));
// The keys of a batch of the cost phase, whose frames go on the line at once, and the idle time
// measured before each batch.
constexpr int kKeysABatch = 50;
constexpr auto kIdleBeforeBatch = 150ms;

// What a program spent on the keys of the cost phase, beyond what it spends idle.
struct KeyCost {
  double processor_seconds = 0;
  double syscalls = 0;
};

std::string EntryOfKey() {
  for (const auto& key : dravost::kDemonstrationKeys) {
    if (key.key == kKey) {
      return key.entry;
    }
  }
  return {};
}

// The two display lines that the service writes for the key: its entry, then "KEY -" and its
// number.
const std::array<std::string, 2> kEchoFrames = {
    *keyboards::DisplayLineFrame(0, EntryOfKey()),
    *keyboards::DisplayLineFrame(1, "KEY -" + std::to_string(kKey))};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_dravost: %s\n", what.c_str());
  std::exit(1);
}

[[noreturn]] void FailErrno(const std::string& what) {
  Fail(what + ": " + std::strerror(errno));
}

// A failing run ends by exit, past the destructors that stop the programs it started: the
// children end with the benchmark, so that no service of a failed run idles on into the next.
pid_t ForkChild() {
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
  }
  return pid;
}

// Processor time (user and system) of every thread of a process, from the scheduler's own
// nanosecond account rather than the clock ticks of /proc/PID/stat.
double ProcessorSeconds(pid_t pid) {
  double seconds = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long on_processor = 0;
    if (schedstat >> on_processor) {
      seconds += static_cast<double>(on_processor) / 1e9;
    }
  }
  return seconds;
}

// A line of /proc/PID/status in kB, e.g. "VmRSS".
long StatusKilobytes(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) {
      return std::atol(line.c_str() + name.size() + 1);
    }
  }
  return -1;
}

// Everything that arrives at the keyboard's end of the line until it stays quiet for QUIET.
std::string Drain(const tools::PtyLine& line, std::chrono::milliseconds quiet) {
  std::string bytes;
  pollfd pfd{line.Master(), POLLIN, 0};
  while (poll(&pfd, 1, static_cast<int>(quiet.count())) > 0) {
    char buffer[256];
    const ssize_t got = read(line.Master(), buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

// The floor's way of handing on a key: through XTest, or as a line on standard output.
class FloorKey {
 public:
  explicit FloorKey(bool x_server) {
    if (!x_server) {
      return;
    }
    display_ = XOpenDisplay(nullptr);
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (display_ == nullptr ||
        !XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
      Fail("the floor has no X server with XTest");
    }
    caps_lock_ = XKeysymToKeycode(display_, XK_Caps_Lock);
    key_ = XKeysymToKeycode(display_, XK_a);
    if (caps_lock_ == 0 || key_ == 0) {
      Fail("the floor's X server has no key for Caps Lock or a");
    }
  }

  // The six events of "CAPKey A" with Caps Lock off.
  void Send() const {
    if (display_ == nullptr) {
      constexpr std::string_view kLines = "key\nkey\nkey\nkey\nkey\nkey\n";
      if (write(STDOUT_FILENO, kLines.data(), kLines.size()) !=
          static_cast<ssize_t>(kLines.size())) {
        _exit(1);
      }
      return;
    }
    for (KeyCode key : {caps_lock_, key_, caps_lock_}) {
      XTestFakeKeyEvent(display_, key, True, CurrentTime);
      XTestFakeKeyEvent(display_, key, False, CurrentTime);
    }
    XFlush(display_);
  }

 private:
  Display* display_ = nullptr;
  KeyCode caps_lock_ = 0;
  KeyCode key_ = 0;
};

// The display lines as the service writes them: the frame's first two bytes one by one, then the
// rest.
void WriteEcho(int fd) {
  for (const std::string& frame : kEchoFrames) {
    for (const std::string_view part :
         {std::string_view(frame).substr(0, 1), std::string_view(frame).substr(1, 1),
          std::string_view(frame).substr(2)}) {
      if (write(fd, part.data(), part.size()) != static_cast<ssize_t>(part.size())) {
        _exit(1);
      }
    }
  }
}

// The floor: every tick of a 1 ms timerfd, a FIONREAD a line and at most one byte read from the
// first line; a frame's ETX writes the echo and sends the key. Says "ready" on READY once every
// descriptor has answered.
[[noreturn]] void RunFloor(const Lines& lines, bool x_server, int ready) {
  std::array<int, kKeyboards> fds{};
  for (size_t i = 0; i < fds.size(); ++i) {
    fds[i] = open(lines[i].SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    int waiting = 0;
    // A floor on a descriptor that failed to open would time the EBADF path.
    if (fds[i] < 0 || ioctl(fds[i], FIONREAD, &waiting) != 0) {
      FailErrno("the floor cannot ask " + lines[i].SlavePath() + " what waits");
    }
  }
  const FloorKey key(x_server);
  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  const timespec period{0, std::chrono::nanoseconds(kTickInterval).count()};
  const itimerspec every{period, period};
  if (timer < 0 || timerfd_settime(timer, 0, &every, nullptr) != 0) {
    FailErrno("the floor cannot set its timer");
  }
  if (write(ready, "ready", 5) != 5) {
    _exit(1);
  }
  close(ready);
  bool in_frame = false;
  for (;;) {
    uint64_t expirations = 0;
    if (read(timer, &expirations, sizeof expirations) != sizeof expirations) {
      _exit(1);
    }
    int first_waiting = 0;
    for (int fd : fds) {
      int waiting = 0;
      ioctl(fd, FIONREAD, &waiting);
      first_waiting = fd == fds[0] ? waiting : first_waiting;
    }
    unsigned char byte = 0;
    if (first_waiting > 0 && read(fds[0], &byte, 1) == 1) {
      if (byte == keyboards::kStx) {
        in_frame = true;
      } else if (byte == keyboards::kEtx && in_frame) {
        in_frame = false;
        WriteEcho(fds[0]);
        key.Send();
      }
    }
  }
}

// Reads the lines of a recorder or a floor as they come, each with its time of arrival.
class EventLines {
 public:
  explicit EventLines(int fd) : fd_(fd) {}
  ~EventLines() { close(fd_); }
  EventLines(const EventLines&) = delete;
  EventLines& operator=(const EventLines&) = delete;

  // The arrival time of the next line, or nothing when none comes within the wait.
  std::optional<Clock::time_point> Next(std::chrono::milliseconds wait) {
    const auto end = Clock::now() + wait;
    for (;;) {
      if (const auto newline = pending_.find('\n'); newline != std::string::npos) {
        pending_.erase(0, newline + 1);
        return arrival_;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      pollfd pfd{fd_, POLLIN, 0};
      if (left.count() < 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;
      }
      char buffer[4096];
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) {
        return std::nullopt;
      }
      arrival_ = Clock::now();
      pending_.append(buffer, static_cast<size_t>(got));
    }
  }

 private:
  int fd_;
  std::string pending_;
  Clock::time_point arrival_;
};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// One of the four programs: its lines, its process and where its key events are seen.
class Subject {
 public:
  enum class Kind { kDravost, kFloor };

  Subject(std::string name, Kind kind, bool x_server)
      : name_(std::move(name)), kind_(kind), x_server_(x_server) {
    if (kind_ == Kind::kDravost) {
      Configure();
    }
    Start();
  }
  ~Subject() { Stop(); }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  // Starts the program again, its timer at another phase against the others'.
  void Restart() {
    Stop();
    Start();
  }

  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }

  // Sends one key frame paced at 9600 baud and waits for its first key event and for the rest;
  // the latency of the first is kept. False when no event came.
  bool PlayKey(platform::XFocusWindow* observer, Clock::duration phase) {
    if (x_server_) {
      observer->Clear();
    }
    Clock::time_point last_byte;
    auto next = Clock::now() + phase;
    for (char byte : kKeyFrame) {
      std::this_thread::sleep_until(next);
      if (write(lines_[0].Master(), &byte, 1) != 1) {
        FailErrno("cannot write to the pseudo-terminal");
      }
      last_byte = Clock::now();
      next += kByteTime;
    }
    std::optional<Clock::time_point> first;
    if (x_server_) {
      if (!observer->WaitForKeyPresses(1, 2s).empty()) {
        first = Clock::now();
      }
    } else {
      first = events_->Next(2s);
    }
    if (!first) {
      return false;
    }
    latencies_.push_back(Milliseconds(*first - last_byte));
    TakeRestOfKey(observer);
    Drain(lines_[0], 0ms);
    return true;
  }

  // Plays a batch of keys with their frames back to back on the line and waits for all their
  // events; gives what the program spent on them beyond what it spent idle in as long just before.
  // The events of a key are known from PlayKey.
  KeyCost PlayBatch(platform::XFocusWindow* observer, int keys, const SyscallCounter* syscalls) {
    if (x_server_) {
      observer->Clear();
    }
    std::string frames;
    for (int key = 0; key < keys; ++key) {
      frames += kKeyFrame;
    }
    const Usage idle_start = TakeUsage(syscalls);
    std::this_thread::sleep_for(kIdleBeforeBatch);
    const Usage start = TakeUsage(syscalls);
    if (write(lines_[0].Master(), frames.data(), frames.size()) !=
        static_cast<ssize_t>(frames.size())) {
      FailErrno("cannot write to the pseudo-terminal");
    }
    const size_t events = static_cast<size_t>(keys * events_per_key_);
    size_t seen = 0;
    if (x_server_) {
      seen = observer->WaitForKeyPresses(events, 10s).size();
    } else {
      while (seen < events && events_->Next(10s)) {
        ++seen;
      }
    }
    if (seen < events) {
      Fail(name_ + " sent " + std::to_string(seen) + " of " + std::to_string(events) +
           " key events");
    }
    // The last key's echo came before its events; what the program does after them ends while
    // the line stays quiet.
    Drain(lines_[0], 3ms);
    const Usage end = TakeUsage(syscalls);
    const double idle_share = std::chrono::duration<double>(end.at - start.at) /
                              std::chrono::duration<double>(start.at - idle_start.at);
    return {(end.processor_seconds - start.processor_seconds) -
                idle_share * (start.processor_seconds - idle_start.processor_seconds),
            static_cast<double>(end.syscalls - start.syscalls) -
                idle_share * static_cast<double>(start.syscalls - idle_start.syscalls)};
  }

  // Sorted latencies of the keys played so far, in milliseconds.
  std::vector<double> Latencies() const {
    std::vector<double> sorted = latencies_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

 private:
  struct Usage {
    Clock::time_point at;
    double processor_seconds = 0;
    uint64_t syscalls = 0;
  };

  Usage TakeUsage(const SyscallCounter* syscalls) const {
    return {Clock::now(), ProcessorSeconds(pid_), syscalls != nullptr ? syscalls->Count() : 0};
  }

  // The events of the first key are counted until quiet; later keys wait for as many.
  void TakeRestOfKey(platform::XFocusWindow* observer) {
    const bool counting = events_per_key_ == 0;
    if (x_server_) {
      const size_t presses =
          counting ? observer->WaitForKeyPresses(SIZE_MAX, 200ms).size()
                   : observer->WaitForKeyPresses(static_cast<size_t>(events_per_key_), 2s).size();
      events_per_key_ = counting ? static_cast<int>(presses) : events_per_key_;
      return;
    }
    if (counting) {
      for (events_per_key_ = 1; events_->Next(200ms); ++events_per_key_) {
      }
      return;
    }
    for (int rest = 1; rest < events_per_key_; ++rest) {
      events_->Next(2s);
    }
  }

  void Configure() {
    const std::filesystem::path& work = folder_.Path();
    for (int model = 1; model <= keyboards::kModelCount; ++model) {
      lines_[static_cast<size_t>(model - 1)].Link(work / "ports", model);
      if (!dravost::WriteScratchConfiguration(work / "settings.db", work, model,
                                              "COM" + std::to_string(model))) {
        Fail("cannot write the configuration");
      }
    }
  }

  void Start() {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
      FailErrno("cannot make a pipe");
    }
    if (kind_ == Kind::kDravost) {
      StartDravost(output[1]);
    } else {
      StartFloor(output[1]);
    }
    close(output[1]);
    events_ = std::make_unique<EventLines>(output[0]);
  }

  void Stop() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    events_.reset();
  }

  void StartDravost(int output) {
    const std::filesystem::path& work = folder_.Path();
    pid_ = ForkChild();
    if (pid_ == 0) {
      dup2(output, STDOUT_FILENO);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      setenv("QUORVANT_SETTINGS", (work / "settings.db").c_str(), 1);
      setenv("CORVANTA_PORT_DIR", (work / "ports").c_str(), 1);
      setenv("QUORVANT_SYSTEMCTL", "true", 1);
      setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
      setenv("QUORVANT_KEYBOARD", x_server_ ? "x11" : "recorder", 1);
      if (x_server_) {
        unsetenv("QT_QPA_PLATFORM");
      } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
      }
      execl(DRAVOST_PROGRAM, DRAVOST_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    for (const tools::PtyLine& line : lines_) {
      if (Drain(line, 2000ms).size() < 38) {
        Fail(name_ + " did not greet a keyboard");
      }
    }
  }

  void StartFloor(int output) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
      FailErrno("cannot make a pipe");
    }
    pid_ = ForkChild();
    if (pid_ == 0) {
      close(ready[0]);
      dup2(output, STDOUT_FILENO);
      RunFloor(lines_, x_server_, ready[1]);
    }
    close(ready[1]);
    char answer[8] = {};
    const bool said_ready = read(ready[0], answer, sizeof answer) == 5;
    close(ready[0]);
    if (!said_ready) {
      Fail(name_ + " did not start");
    }
  }

  std::string name_;
  Kind kind_;
  bool x_server_;
  quorvant::testing::ScratchFolder folder_;
  Lines lines_;
  pid_t pid_ = -1;
  std::unique_ptr<EventLines> events_;
  int events_per_key_ = 0;
  std::vector<double> latencies_;
};

}  // namespace

int main(int argc, char* argv[]) {
  int seconds = 60;
  int keys = 1000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--keys") == 0) {
      keys = std::atoi(argv[i + 1]);
    }
  }
  if (std::getenv("DISPLAY") == nullptr) {
    Fail("no X server: DISPLAY is not set");
  }
  std::vector<std::unique_ptr<Subject>> subjects;
  subjects.push_back(std::make_unique<Subject>("dravost/xtest", Subject::Kind::kDravost, true));
  subjects.push_back(std::make_unique<Subject>("floor/xtest", Subject::Kind::kFloor, true));
  subjects.push_back(std::make_unique<Subject>("dravost/recorder", Subject::Kind::kDravost, false));
  subjects.push_back(std::make_unique<Subject>("floor/recorder", Subject::Kind::kFloor, false));

  // Taken after dravost's windows are up and hidden, so that nothing takes the focus from it.
  std::string error;
  const std::unique_ptr<platform::XFocusWindow> observer = platform::XFocusWindow::Open(error);
  const std::unique_ptr<platform::XRequestCounter> requests =
      observer != nullptr ? platform::XRequestCounter::Start(error) : nullptr;
  if (requests == nullptr) {
    Fail(error);
  }

  std::printf("idle, %zu keyboards each, %d s in %d windows ...\n", kKeyboards, seconds,
              kIdleWindows);
  std::fflush(stdout);
  std::vector<double> idle(subjects.size());
  std::array<std::vector<double>, 2> window_ratios;
  size_t idle_requests = 0;
  for (int window = 0; window < kIdleWindows; ++window) {
    std::vector<double> before;
    for (const auto& subject : subjects) {
      subject->Restart();
    }
    for (const auto& subject : subjects) {
      before.push_back(ProcessorSeconds(subject->Pid()));
    }
    requests->Take();
    std::this_thread::sleep_for(std::chrono::seconds(seconds) / kIdleWindows);
    idle_requests += requests->Take().size();
    std::vector<double> used;
    for (size_t i = 0; i < subjects.size(); ++i) {
      used.push_back(ProcessorSeconds(subjects[i]->Pid()) - before[i]);
      idle[i] += used[i];
    }
    window_ratios[0].push_back(used[0] / used[1]);
    window_ratios[1].push_back(used[2] / used[3]);
  }
  for (size_t i = 0; i < subjects.size(); ++i) {
    std::printf("  %-17s %.3f s processor time (%.2f %% of one core)\n",
                subjects[i]->Name().c_str(), idle[i], 100.0 * idle[i] / seconds);
  }
  for (size_t pair = 0; pair < window_ratios.size(); ++pair) {
    std::vector<double>& ratios = window_ratios[pair];
    std::sort(ratios.begin(), ratios.end());
    std::printf("  %-17s %.2f times its floor (windows: median %.2f, %.2f to %.2f)%s\n",
                subjects[2 * pair]->Name().c_str(), idle[2 * pair] / idle[2 * pair + 1],
                ratios[ratios.size() / 2], ratios.front(), ratios.back(),
                pair == 0 ? " (target at most 1.15)" : "");
  }
  std::printf("  X requests while idle: %zu in %d ticks (target none)\n", idle_requests,
              seconds * 1000);

  std::vector<long> resident_before;
  for (size_t i = 0; i < subjects.size(); i += 2) {
    resident_before.push_back(StatusKilobytes(subjects[i]->Pid(), "VmRSS"));
  }
  // Key by key in turn, so that the machine's load changes alike for all four. A frame's last byte
  // waits up to one tick for the next poll; each key starts at a fresh random offset within a tick,
  // the same for all four, so that the medians compare programs and not where each one's timer
  // happened to stand against the benchmark's pacing.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> phase_us(0, 999);
  for (int key = 0; key < keys; ++key) {
    const auto phase = std::chrono::microseconds(phase_us(random));
    for (const auto& subject : subjects) {
      if (!subject->PlayKey(observer.get(), phase)) {
        Fail("no key event from " + subject->Name() + " for key " + std::to_string(key + 1));
      }
    }
  }
  std::printf("latency, %d keys paced at 9600 baud, last byte to first key event seen:\n", keys);
  std::vector<std::vector<double>> latencies;
  for (const auto& subject : subjects) {
    latencies.push_back(subject->Latencies());
    const std::vector<double>& sorted = latencies.back();
    std::printf("  %-17s median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                subject->Name().c_str(), sorted[sorted.size() / 2],
                sorted[sorted.size() * 99 / 100], sorted.back());
  }
  for (size_t i = 0; i < subjects.size(); i += 2) {
    const std::vector<double>& service = latencies[i];
    const std::vector<double>& floor = latencies[i + 1];
    std::printf(
        "  %-17s median %.2f times the floor's (target 1.3), worst %.2f times (target 1.5)\n",
        subjects[i]->Name().c_str(), service[service.size() / 2] / floor[floor.size() / 2],
        service.back() / floor.back());
  }
  // A batch of each in turn, as in the latency phase, so that the machine's load changes alike for
  // all four; each program's own counts are taken around its own batches only.
  std::vector<std::unique_ptr<SyscallCounter>> syscalls;
  std::string syscall_error;
  for (const auto& subject : subjects) {
    syscalls.push_back(SyscallCounter::Start(subject->Pid(), syscall_error));
  }
  const bool counted = std::all_of(syscalls.begin(), syscalls.end(),
                                   [](const auto& counter) { return counter != nullptr; });
  std::vector<KeyCost> costs(subjects.size());
  for (int played = 0; played < keys; played += kKeysABatch) {
    const int batch = std::min(kKeysABatch, keys - played);
    for (size_t i = 0; i < subjects.size(); ++i) {
      const KeyCost cost =
          subjects[i]->PlayBatch(observer.get(), batch, counted ? syscalls[i].get() : nullptr);
      costs[i].processor_seconds += cost.processor_seconds;
      costs[i].syscalls += cost.syscalls;
    }
  }
  std::printf("cost a key beyond idle, %d keys in batches of %d with their frames back to back:\n",
              keys, kKeysABatch);
  for (size_t i = 0; i < subjects.size(); ++i) {
    std::printf("  %-17s %.1f us processor time", subjects[i]->Name().c_str(),
                1e6 * costs[i].processor_seconds / keys);
    if (counted) {
      std::printf(", %.1f system calls", costs[i].syscalls / keys);
    }
    std::printf("\n");
  }
  for (size_t i = 0; i < subjects.size(); i += 2) {
    std::printf("  %-17s %.2f times its floor's processor time", subjects[i]->Name().c_str(),
                costs[i].processor_seconds / costs[i + 1].processor_seconds);
    if (counted) {
      std::printf(", %.2f times its system calls", costs[i].syscalls / costs[i + 1].syscalls);
    }
    std::printf("%s\n", i == 0 ? " (target at most 3)" : "");
  }
  if (!counted) {
    std::printf("  system calls not counted: %s\n", syscall_error.c_str());
  }

  std::printf("resident memory over the keys:\n");
  for (size_t i = 0; i < subjects.size(); i += 2) {
    std::printf("  %-17s %ld kB before, %ld kB after, %ld kB at most\n",
                subjects[i]->Name().c_str(), resident_before[i / 2],
                StatusKilobytes(subjects[i]->Pid(), "VmRSS"),
                StatusKilobytes(subjects[i]->Pid(), "VmHWM"));
  }
  return 0;
}
