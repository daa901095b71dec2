// The keyboard service calls Sbuff for every keyboard each millisecond, so its cost is the
// service's idle cost. Sbuff and SgetC on an open, idle port beside the floor: one bare FIONREAD
// ioctl on the same device. Run by hand: build/bin/bench_corvanta.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "corvanta/corvanta.h"
#include "testing/scratch_folder.h"
#include "tools/pty_line/pty_line.h"

namespace {

constexpr int32_t kPort = 1;

// An idle pseudo-terminal opened as port 1 for the whole run.
class IdlePort {
 public:
  IdlePort() {
    line_.Link(folder_.path(), kPort);
    setenv("CORVANTA_PORT_DIR", folder_.path().c_str(), 1);
    if (OpenPort(kPort, 9600, 'n', 8, 1) != 1) {
      std::abort();
    }
    SetTimeout(kPort, 0);
    floor_fd_ = open(line_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  }
  ~IdlePort() {
    ClosePort(kPort);
    close(floor_fd_);
  }

  int floor_fd() const { return floor_fd_; }

 private:
  quorvant::testing::ScratchFolder folder_;
  tools::PtyLine line_;
  int floor_fd_ = -1;
};

IdlePort& Port() {
  static IdlePort port;
  return port;
}

void BM_FionreadFloor(benchmark::State& state) {
  int fd = Port().floor_fd();
  for (auto _ : state) {
    int waiting = 0;
    ioctl(fd, FIONREAD, &waiting);
    benchmark::DoNotOptimize(waiting);
  }
}
BENCHMARK(BM_FionreadFloor);

void BM_Sbuff(benchmark::State& state) {
  Port();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Sbuff(kPort));
  }
}
BENCHMARK(BM_Sbuff);

void BM_SgetC(benchmark::State& state) {
  Port();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SgetC(kPort));
  }
}
BENCHMARK(BM_SgetC);

}  // namespace

BENCHMARK_MAIN();
