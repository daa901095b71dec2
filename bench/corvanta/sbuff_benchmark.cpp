// The keyboard service calls Sbuff for every keyboard each millisecond, so its cost is the
// service's idle cost. Sbuff and SgetC on an open, idle port beside the floor: one bare FIONREAD
// ioctl on the same device. Run by hand: build/bin/bench_corvanta.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "corvanta/corvanta.h"
#include "platform/testing/scratch_folder.h"

namespace {

constexpr int32_t kPort = 1;

// An idle pseudo-terminal opened as port 1 for the whole run.
class IdlePort {
 public:
  IdlePort() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      std::abort();
    }
    slave_path_ = ptsname(master_);
    std::filesystem::create_symlink(slave_path_, folder_.path() / "COM1");
    setenv("CORVANTA_PORT_DIR", folder_.path().c_str(), 1);
    if (OpenPort(kPort, 9600, 'n', 8, 1) != 1) {
      std::abort();
    }
    SetTimeout(kPort, 0);
    floor_fd_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  }
  ~IdlePort() {
    ClosePort(kPort);
    close(floor_fd_);
    close(master_);
  }

  int floor_fd() const { return floor_fd_; }

 private:
  platform::testing::ScratchFolder folder_;
  std::string slave_path_;
  int master_ = -1;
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
