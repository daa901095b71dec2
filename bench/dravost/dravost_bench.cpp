// The running keyboard service, measured by hand: build/bin/bench_dravost [--seconds N] [--keys N]
//
// 1. Idle cost: dravost with four keyboards configured on four idle pseudo-terminals, its processor
//    time over N seconds (default 60) beside its floor, a minimal process that wakes every
//    millisecond and makes the same four FIONREAD calls on four idle pseudo-terminals of its own;
//    and dravost's resident memory. Target: within 1.5 times the floor, under 40 MB.
// 2. Latency: N keys (default 1000) sent to the RMX-128 with their bytes paced as a 9600-baud line
//    paces them (10 bits a byte); for each, the time from the frame's last byte on the line to the
//    first key event at the backend (the recorder, which prints each event at once). Target:
//    median under 2 ms, worst under 10 ms.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "service/dravost/scratch_configuration/scratch_configuration.h"
#include "testing/scratch_folder.h"
#include "tools/pty_line/pty_line.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kByteTime = std::chrono::microseconds(1042);  // 10 bits at 9600 baud

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_dravost: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

// Everything that arrives at the keyboard's end of the line until it stays quiet for QUIET.
std::string Drain(const tools::PtyLine& line, std::chrono::milliseconds quiet) {
  std::string bytes;
  pollfd pfd{line.master(), POLLIN, 0};
  while (poll(&pfd, 1, static_cast<int>(quiet.count())) > 0) {
    char buffer[256];
    const ssize_t got = read(line.master(), buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

// Processor time (user and system) of a process, from /proc.
std::chrono::duration<double> ProcessorTime(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  for (int i = 3; i <= 15; ++i) {
    fields >> field;
    if (i == 14) {
      user = std::stoull(field);
    } else if (i == 15) {
      system = std::stoull(field);
    }
  }
  return std::chrono::duration<double>(static_cast<double>(user + system) /
                                       static_cast<double>(sysconf(_SC_CLK_TCK)));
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

// The floor: wakes every millisecond and asks four idle devices what waits.
[[noreturn]] void RunFloor(const std::array<tools::PtyLine, 4>& lines) {
  std::array<int, 4> fds{};
  for (size_t i = 0; i < fds.size(); ++i) {
    fds[i] = open(lines[i].slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  }
  for (;;) {
    poll(nullptr, 0, 1);
    for (int fd : fds) {
      int waiting = 0;
      ioctl(fd, FIONREAD, &waiting);
    }
  }
}

pid_t StartFloor(const std::array<tools::PtyLine, 4>& lines) {
  const pid_t pid = fork();
  if (pid == 0) {
    RunFloor(lines);
  }
  return pid;
}

// dravost with the recorder, its standard output (the key events) in a pipe.
pid_t StartDravost(const std::filesystem::path& work, int& events) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    Fail("cannot make a pipe");
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    setenv("QUORVANT_SETTINGS", (work / "settings.db").c_str(), 1);
    setenv("CORVANTA_PORT_DIR", (work / "ports").c_str(), 1);
    setenv("QUORVANT_KEYBOARD", "recorder", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUORVANT_SYSTEMCTL", "true", 1);
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    execl(DRAVOST_PROGRAM, DRAVOST_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  events = pipe_fds[0];
  return pid;
}

// Reads the event lines of the recorder as they come, each with its time of arrival.
class EventLines {
 public:
  explicit EventLines(int fd) : fd_(fd) {}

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

void SendPaced(const tools::PtyLine& line, const std::string& bytes, Clock::time_point& last_byte) {
  auto next = Clock::now();
  for (char byte : bytes) {
    std::this_thread::sleep_until(next);
    if (write(line.master(), &byte, 1) != 1) {
      Fail("cannot write to the pseudo-terminal");
    }
    last_byte = Clock::now();
    next += kByteTime;
  }
}

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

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
  const quorvant::testing::ScratchFolder scratch;
  const std::filesystem::path& work = scratch.path();
  std::array<tools::PtyLine, 4> keyboards;
  const std::array<tools::PtyLine, 4> floor_lines;
  for (int model = 1; model <= 4; ++model) {
    keyboards[static_cast<size_t>(model - 1)].Link(work / "ports", model);
    const std::string com = "COM" + std::to_string(model);
    if (!dravost::WriteScratchConfiguration(work / "settings.db", work, model, com)) {
      return 1;
    }
  }

  int events_fd = -1;
  const pid_t dravost = StartDravost(work, events_fd);
  for (const tools::PtyLine& line : keyboards) {
    if (Drain(line, 500ms).size() < 38) {
      std::fprintf(stderr, "bench_dravost: a keyboard was not greeted\n");
      kill(dravost, SIGKILL);
      return 1;
    }
  }
  const pid_t floor = StartFloor(floor_lines);

  std::printf("idle, four keyboards, %d s ...\n", seconds);
  std::fflush(stdout);
  const auto dravost_before = ProcessorTime(dravost);
  const auto floor_before = ProcessorTime(floor);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double dravost_cpu = (ProcessorTime(dravost) - dravost_before).count();
  const double floor_cpu = (ProcessorTime(floor) - floor_before).count();
  kill(floor, SIGKILL);
  waitpid(floor, nullptr, 0);
  std::printf("  dravost: %.3f s processor time (%.2f %% of one core)\n", dravost_cpu,
              100.0 * dravost_cpu / seconds);
  std::printf("  floor:   %.3f s processor time (%.2f %% of one core)\n", floor_cpu,
              100.0 * floor_cpu / seconds);
  std::printf("  ratio:   %.2f (target at most 1.5)\n", dravost_cpu / floor_cpu);
  std::printf("  resident memory: %ld kB now, %ld kB at most (target under 40 MB)\n",
              StatusKilobytes(dravost, "VmRSS"), StatusKilobytes(dravost, "VmHWM"));

  // Key 30 of the demonstration map plays "CAPKey A": its first event is the Caps Lock press.
  EventLines events(events_fd);
  const tools::PtyLine& rmx = keyboards[0];
  std::vector<double> latencies;
  int events_per_key = 0;
  for (int key = 0; key < keys; ++key) {
    Clock::time_point last_byte;
    SendPaced(rmx,
              "\x02"
              "30\x03",
              last_byte);
    const auto first = events.Next(2s);
    if (!first) {
      std::fprintf(stderr, "bench_dravost: no key event for key %d\n", key + 1);
      break;
    }
    latencies.push_back(Milliseconds(*first - last_byte));
    if (key == 0) {
      for (events_per_key = 1; events.Next(200ms); ++events_per_key) {
      }
    } else {
      for (int rest = 1; rest < events_per_key; ++rest) {
        events.Next(2s);
      }
    }
    Drain(rmx, 0ms);
  }
  kill(dravost, SIGTERM);
  waitpid(dravost, nullptr, 0);
  if (latencies.empty()) {
    return 1;
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("latency, %zu keys paced at 9600 baud, last byte to first key event:\n",
              latencies.size());
  std::printf("  median %.3f ms, 99th percentile %.3f ms, worst %.3f ms (targets 2 ms, 10 ms)\n",
              latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100],
              latencies.back());
  return 0;
}
