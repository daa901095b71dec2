// What the keyboard service asks of the library, beside floors of the bare system calls on the
// same device that each call cannot do without:
// - idle, Sbuff for every keyboard each millisecond (floor: one FIONREAD), and SgetC when nothing
//   waits;
// - a key frame's byte, read with Sbuff then SgetC (floor: one FIONREAD and a read of one byte);
// - a display line, written as SputC, SputC, SputS of its text and ETX (floor: three writes of 1,
//   1 and 17 bytes), and that SputS alone (floor: one write of 17 bytes).
// Run by hand: build/bin/bench_corvanta.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "corvanta/corvanta.h"
#include "keyboards/frames/control_bytes.h"
#include "keyboards/frames/display_line_frame.h"
#include "testing/scratch_folder.h"
#include "tools/pty_line/pty_line.h"

namespace {

constexpr int32_t kPort = 1;

// A display line's text and ETX, as SendDisplayLine hands it to SputS.
const std::string kDisplayText = keyboards::DisplayLineText("Initialized") + char(keyboards::kEtx);

// How many bytes a read benchmark puts in the input queue at a time: less than the queue of the
// line discipline holds, so that all of them wait there at once.
constexpr int kBytesPerFill = 4000;

// A pseudo-terminal opened as port 1 for the whole run, with a second descriptor of the same
// device for the floors. The keyboard's end reads everything the port sends, so that writes never
// wait for room.
class Port {
 public:
  Port() {
    line_.Link(folder_.Path(), kPort);
    setenv("CORVANTA_PORT_DIR", folder_.Path().c_str(), 1);
    if (OpenPort(kPort, 9600, 'n', 8, 1) != 1) {
      std::fprintf(stderr, "bench_corvanta: cannot open %s as COM1\n", line_.SlavePath().c_str());
      std::abort();
    }
    SetTimeout(kPort, 0);
    // A floor timed on a descriptor that failed to open would time the EBADF path.
    floor_fd_ = open(line_.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (floor_fd_ < 0) {
      std::perror("bench_corvanta: the floor's descriptor");
      std::abort();
    }
    keyboard_ = std::thread([this] { ReadEverything(); });
  }
  ~Port() {
    stop_ = true;
    keyboard_.join();
    ClosePort(kPort);
    close(floor_fd_);
  }

  int FloorFd() const { return floor_fd_; }

  // Puts kBytesPerFill bytes in the port's input queue and waits until they are all there.
  void Fill() const {
    const std::string bytes(kBytesPerFill, 'k');
    if (write(line_.Master(), bytes.data(), bytes.size()) != kBytesPerFill) {
      std::abort();
    }
    int waiting = 0;
    while (ioctl(floor_fd_, FIONREAD, &waiting) == 0 && waiting < kBytesPerFill) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }

 private:
  void ReadEverything() const {
    char bytes[4096];
    while (!stop_) {
      pollfd pfd{line_.Master(), POLLIN, 0};
      if (poll(&pfd, 1, 50) > 0 && read(line_.Master(), bytes, sizeof bytes) < 0) {
        return;
      }
    }
  }

  quorvant::testing::ScratchFolder folder_;
  tools::PtyLine line_;
  int floor_fd_ = -1;
  std::atomic<bool> stop_ = false;
  std::thread keyboard_;
};

Port& ThePort() {
  static Port port;
  return port;
}

void BM_FionreadFloor(benchmark::State& state) {
  const int fd = ThePort().FloorFd();
  for (auto _ : state) {
    int waiting = 0;
    ioctl(fd, FIONREAD, &waiting);
    benchmark::DoNotOptimize(waiting);
  }
}
BENCHMARK(BM_FionreadFloor);

void BM_Sbuff(benchmark::State& state) {
  ThePort();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Sbuff(kPort));
  }
}
BENCHMARK(BM_Sbuff);

void BM_SgetCWithNothingWaiting(benchmark::State& state) {
  ThePort();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SgetC(kPort));
  }
}
BENCHMARK(BM_SgetCWithNothingWaiting);

// Runs read_one for every byte of the fills, the fills themselves untimed.
template <typename ReadOne>
void ReadBytes(benchmark::State& state, ReadOne read_one) {
  int waiting = 0;
  for (auto _ : state) {
    if (waiting == 0) {
      state.PauseTiming();
      ThePort().Fill();
      waiting = kBytesPerFill;
      state.ResumeTiming();
    }
    read_one();
    --waiting;
  }
  // What the last fill left would meet the next benchmark.
  while (waiting-- > 0) {
    read_one();
  }
}

void BM_ReadByteFloor(benchmark::State& state) {
  const int fd = ThePort().FloorFd();
  ReadBytes(state, [fd] {
    int waiting = 0;
    ioctl(fd, FIONREAD, &waiting);
    char byte = 0;
    benchmark::DoNotOptimize(read(fd, &byte, 1));
    benchmark::DoNotOptimize(byte);
  });
}
BENCHMARK(BM_ReadByteFloor);

void BM_SbuffThenSgetC(benchmark::State& state) {
  ReadBytes(state, [] {
    benchmark::DoNotOptimize(Sbuff(kPort));
    benchmark::DoNotOptimize(SgetC(kPort));
  });
}
BENCHMARK(BM_SbuffThenSgetC);

void BM_DisplayTextFloor(benchmark::State& state) {
  const int fd = ThePort().FloorFd();
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(fd, kDisplayText.data(), kDisplayText.size()));
  }
}
BENCHMARK(BM_DisplayTextFloor);

void BM_SputSDisplayText(benchmark::State& state) {
  ThePort();
  for (auto _ : state) {
    SputS(kPort, kDisplayText.c_str());
  }
}
BENCHMARK(BM_SputSDisplayText);

void BM_DisplayLineFloor(benchmark::State& state) {
  const int fd = ThePort().FloorFd();
  const char head[] = {char(keyboards::kStx), 0x01};
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(fd, &head[0], 1));
    benchmark::DoNotOptimize(write(fd, &head[1], 1));
    benchmark::DoNotOptimize(write(fd, kDisplayText.data(), kDisplayText.size()));
  }
}
BENCHMARK(BM_DisplayLineFloor);

void BM_DisplayLine(benchmark::State& state) {
  ThePort();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SputC(kPort, keyboards::kStx));
    benchmark::DoNotOptimize(SputC(kPort, 0x01));
    SputS(kPort, kDisplayText.c_str());
  }
}
BENCHMARK(BM_DisplayLine);

}  // namespace

BENCHMARK_MAIN();
