// The poll threads measured by hand: build/bin/bench_poll_threads [--seconds N]
//
// Eight enabled slots on eight idle pseudo-terminal lines, served by the sample plug-in, in each
// thread mode, through libcorvanta.so, with a host that takes every window text (the heartbeats):
// 1. Processor use over N seconds (default 3), beside the floor: threads that block on the same
//    ports with a 1 ms time-out and do nothing else (one thread for all ports in mode 0, one a
//    port in mode 1). Target: within 1.5 times the floor.
// 2. Byte-to-handler latency: a byte written on one line until the plug-in's handler has been
//    called for it, the median of many, beside the floor's wake-up: a byte written until the floor
//    thread blocked on that port has woken. Target: within 2 times the floor.
#include <dlfcn.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "corvanta/corvanta_host.h"
#include "testing/scratch_folder.h"
#include "tools/pty_line/pty_line.h"

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::duration<double, std::micro>;

constexpr int kSlots = 8;
constexpr int kSamples = 300;

std::string Plugin() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" /
          "libecr_plugin.so")
      .string();
}

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::atomic<long> texts{0};
void CountText(void*, CorvantaWindow, const char*) {
  ++texts;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Threads that block on the slave ends with a 1 ms time-out, reading what arrives; the time each
// wake-up that found a byte came is kept.
class FloorThreads {
 public:
  FloorThreads(const std::vector<std::unique_ptr<tools::PtyLine>>& lines, bool one_a_port) {
    std::vector<std::vector<int>> groups;
    if (one_a_port) {
      for (const auto& line : lines) {
        groups.push_back({line->Slave()});
      }
    } else {
      groups.emplace_back();
      for (const auto& line : lines) {
        groups.back().push_back(line->Slave());
      }
    }
    for (const std::vector<int>& fds : groups) {
      threads_.emplace_back([this, fds] { Run(fds); });
    }
  }
  ~FloorThreads() {
    running_ = false;
    for (std::thread& thread : threads_) {
      thread.join();
    }
  }
  Clock::time_point LastWake() const { return Clock::time_point(Clock::duration(wake_.load())); }
  long Wakes() const { return wakes_; }

 private:
  void Run(const std::vector<int>& fds) {
    std::vector<pollfd> watched;
    for (int fd : fds) {
      watched.push_back({fd, POLLIN, 0});
    }
    while (running_) {
      if (poll(watched.data(), watched.size(), 1) > 0) {
        wake_ = Clock::now().time_since_epoch().count();
        for (pollfd& pfd : watched) {
          char byte;
          if ((pfd.revents & POLLIN) != 0 && read(pfd.fd, &byte, 1) == 1) {
            ++wakes_;
          }
        }
      }
    }
  }

  std::atomic<bool> running_{true};
  std::atomic<Clock::rep> wake_{0};
  std::atomic<long> wakes_{0};
  std::vector<std::thread> threads_;
};

void Put(const tools::PtyLine& line) {
  if (write(line.Master(), "1", 1) != 1) {
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--seconds") {
      seconds = std::atof(argv[i + 1]);
    }
  }
  quorvant::testing::ScratchFolder folder;
  setenv("CORVANTA_PORT_DIR", folder.Path().c_str(), 1);
  std::vector<std::unique_ptr<tools::PtyLine>> lines;
  std::string plugin = Plugin();
  for (int slot = 1; slot <= kSlots; ++slot) {
    lines.push_back(std::make_unique<tools::PtyLine>());
    lines.back()->Link(folder.Path(), slot);
  }
  CorvantaSetWindowTextSink(&CountText, nullptr);
  for (int mode : {0, 1}) {
    // The floor first, with the ports still closed, so that it alone reads the lines.
    double floor_cpu = 0;
    std::vector<double> floor_latency;
    {
      FloorThreads floor(lines, mode == 1);
      double start = ProcessSeconds();
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      floor_cpu = (ProcessSeconds() - start) / seconds;
      for (int i = 0; i < kSamples; ++i) {
        long before = floor.Wakes();
        Clock::time_point sent = Clock::now();
        Put(*lines[3]);
        while (floor.Wakes() == before) {
        }
        floor_latency.push_back(Micros(floor.LastWake() - sent).count());
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
      }
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
      OpenPort(slot, 9600, 'n', 8, 1);
      SetActivitePort(slot, slot, 1, 1, "", plugin.c_str(), "ReadBarcodes", 1);
    }
    void* loaded = dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto calls = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(loaded, "EcrPluginCalls"));
    ProcStatus(1, mode);
    std::string dir = folder.Path().string() + "/";
    for (int set = mode == 0 ? 0 : 1; set <= (mode == 0 ? 0 : kSlots); ++set) {
      auto create = mode == 0 ? nullptr : &createThrTH;
      int32_t w = 100 * (set + 1);
      if (create == nullptr) {
        createThr(dir.c_str(), w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6, w + 7, w + 8, w + 9,
                  w + 10, w + 11, 1, 2);
      } else {
        create(dir.c_str(), w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6, w + 7, w + 8, w + 9,
               w + 10, w + 11, 1, 2, set);
      }
    }
    double start = ProcessSeconds();
    long texts_before = texts;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double cpu = (ProcessSeconds() - start) / seconds;
    double turns = static_cast<double>(texts - texts_before) / seconds;
    std::vector<double> latency;
    for (int i = 0; i < kSamples; ++i) {
      int32_t before = calls(4);
      Clock::time_point sent = Clock::now();
      Put(*lines[3]);
      while (calls(4) == before) {
      }
      latency.push_back(Micros(Clock::now() - sent).count());
      std::this_thread::sleep_for(std::chrono::microseconds(1500));
    }
    ProcStatus(0, mode);
    for (int slot = 1; slot <= kSlots; ++slot) {
      ClosePort(slot);
    }
    double median = Median(latency);
    double floor_median = Median(floor_latency);
    std::printf(
        "mode %d: processor %.2f%% of a core (%.0f heartbeats/s), floor %.2f%% (%.2fx); "
        "byte to handler %.0f us median, floor wake-up %.0f us (%.2fx)\n",
        mode, 100 * cpu, turns, 100 * floor_cpu, cpu / floor_cpu, median, floor_median,
        median / floor_median);
    std::printf("mode %d targets: processor within 1.5x: %s; latency within 2x: %s\n", mode,
                cpu <= 1.5 * floor_cpu ? "met" : "MISSED",
                median <= 2 * floor_median ? "met" : "MISSED");
  }
  CorvantaSetWindowTextSink(nullptr, nullptr);
  return 0;
}
