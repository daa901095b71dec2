// The cash-register link against ecrsim, measured by hand: build/bin/bench_ecr_link [--seconds N]
//
// 1. Throughput: "?/" transactions a second through ZeltEcrProg on an unpaced line, for N seconds
//    (default 5), beside the floor: the same byte exchange with the same ecrsim by bare write, poll
//    and read calls on the device, each read taking all that has arrived, as the link's reads do.
//    Target: the link takes at most 1.5 times the floor's time.
// 2. Latency at 9600 baud: one "?/" (26 bytes on the line: CAN CAN CAN ENQ, ACK, a 6-byte frame,
//    ACK, a 13-byte response, ACK), ecrsim pacing its line at ten bits a byte. Target: within 1.1
//    times the wire time.
// 3. Upload at 115200 baud: a 512 x 512 bitmap in mode 2 (514 transactions). Target: within 1.1
//    times the wire time of all its bytes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cash_register/frames/ecr_frame.h"
#include "corvanta/corvanta.h"
#include "testing/scratch_folder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int32_t kPort = 1;
constexpr const char* kStatusQuery = "?/";
// CAN CAN CAN ENQ, ACK, STX ? / 1 0 ETX, ACK, STX 00/00/00/73 ETX, ACK.
constexpr int kStatusQueryLineBytes = 26;
// What the register sends in a transaction with a response without data: ACK, ACK, the response.
constexpr int kRegisterBytesPerTransaction = 15;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_ecr_link: %s\n", what.c_str());
  std::exit(1);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ecrsim on port 1 of a scratch port folder, its reports in a file and what it received in
// another.
class Register {
 public:
  Register(const std::filesystem::path& folder, std::vector<std::string> arguments)
      : folder_(folder), received_(folder / "received") {
    std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ecrsim";
    std::filesystem::path report = folder / "report";
    std::filesystem::remove(report);
    std::vector<std::string> args = {program, "--port-dir", folder.string(),   "--port",
                                     "1",     "--dump",     received_.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      Fail("cannot start " + program.string());
    }
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 500 && FileBytes(report).rfind("ready: ", 0) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (FileBytes(report).rfind("ready: ", 0) != 0) {
      Fail("ecrsim did not start");
    }
  }
  ~Register() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Register(const Register&) = delete;
  Register& operator=(const Register&) = delete;

  std::filesystem::path Device() const { return folder_ / "COM1"; }
  size_t Received() const { return FileBytes(received_).size(); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path received_;
  pid_t pid_ = -1;
};

// The floor: the link's byte exchange of "?/" by bare calls on the device.
class BareExchange {
 public:
  explicit BareExchange(const std::filesystem::path& device)
      : fd_(open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    termios tio{};
    if (fd_ < 0 || tcgetattr(fd_, &tio) != 0) {
      Fail("cannot open the register's line");
    }
    cfmakeraw(&tio);
    tcsetattr(fd_, TCSANOW, &tio);
  }
  ~BareExchange() { close(fd_); }

  bool StatusQuery() {
    Write(cans_);
    tcflush(fd_, TCIFLUSH);
    ahead_begin_ = ahead_end_ = 0;
    Write(enq_);
    if (ReadUntil(cash_register::kAck) != 1) {
      return false;
    }
    Write(status_query_);
    if (ReadUntil(cash_register::kAck) != 1) {
      return false;
    }
    if (ReadUntil(cash_register::kEtx) != 13) {
      return false;
    }
    Write(ack_);
    return true;
  }

 private:
  void Write(const std::string& bytes) {
    if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      Fail("cannot write to the register's line");
    }
  }

  // Takes bytes until the byte comes; the number taken. A read takes all that has arrived, and
  // the poll before it runs only when nothing read is left.
  int ReadUntil(char last) {
    int count = 0;
    while (true) {
      if (ahead_begin_ == ahead_end_) {
        pollfd pfd{fd_, POLLIN, 0};
        if (poll(&pfd, 1, 2000) <= 0) {
          return -1;
        }
        ssize_t n = read(fd_, ahead_, sizeof ahead_);
        ahead_begin_ = 0;
        ahead_end_ = n > 0 ? static_cast<size_t>(n) : 0;
        continue;
      }
      ++count;
      if (ahead_[ahead_begin_++] == last) {
        return count;
      }
    }
  }

  int fd_;
  // The protocol's bytes, made once so that the floor times the exchange alone.
  const std::string cans_ = std::string(3, static_cast<char>(cash_register::kCan));
  const std::string enq_ = std::string(1, static_cast<char>(cash_register::kEnq));
  const std::string ack_ = std::string(1, static_cast<char>(cash_register::kAck));
  const std::string status_query_ = cash_register::EcrFrame("?/");
  char ahead_[256];
  size_t ahead_begin_ = 0;
  size_t ahead_end_ = 0;
};

void Report(const char* what, double measured, double target, const char* unit, double ratio,
            double limit) {
  std::printf("%-44s %10.3f %s   (reference %.3f %s, ratio %.3f, target <= %.2f: %s)\n", what,
              measured, unit, target, unit, ratio, limit, ratio <= limit ? "met" : "MISSED");
}

void Throughput(const std::filesystem::path& folder, Seconds run) {
  Register ecr(folder, {});
  long floor_count = 0;
  {
    BareExchange bare(ecr.Device());
    for (Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(run);
         Clock::now() < end; ++floor_count) {
      if (!bare.StatusQuery()) {
        Fail("the bare exchange failed");
      }
    }
  }
  if (OpenPort(kPort, 9600, 'n', 8, 1) != 1) {
    Fail("cannot open the port");
  }
  long link_count = 0;
  for (Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(run);
       Clock::now() < end; ++link_count) {
    if (ZeltEcrProg(kPort, kStatusQuery) != 0) {
      Fail("a transaction failed");
    }
  }
  ClosePort(kPort);
  double floor_rate = floor_count / run.count();
  double link_rate = link_count / run.count();
  std::printf("floor (bare write, poll, read): %.0f \"?/\" exchanges a second\n", floor_rate);
  Report("ZeltEcrProg \"?/\", unpaced, transactions/s", link_rate, floor_rate, "/s",
         floor_rate / link_rate, 1.5);
}

void PacedStatusQuery(const std::filesystem::path& folder) {
  constexpr int kRounds = 20;
  constexpr uint32_t kBaud = 9600;
  Register ecr(folder, {"--baud", std::to_string(kBaud)});
  if (OpenPort(kPort, kBaud, 'n', 8, 1) != 1) {
    Fail("cannot open the port");
  }
  Clock::time_point start = Clock::now();
  for (int i = 0; i < kRounds; ++i) {
    if (ZeltEcrProg(kPort, kStatusQuery) != 0) {
      Fail("a paced transaction failed");
    }
  }
  double each_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
  ClosePort(kPort);
  double wire_ms = kStatusQueryLineBytes * 10 * 1000.0 / kBaud;
  Report("one \"?/\" at 9600 baud, ms", each_ms, wire_ms, "ms", each_ms / wire_ms, 1.1);
}

void PacedUpload(const std::filesystem::path& folder) {
  constexpr uint32_t kBaud = 115200;
  constexpr int kSide = 512;
  // A one-bit 512 x 512 bitmap of stripes: 54-byte header, 8-byte palette, 64-byte rows.
  std::string bmp(62, '\0');
  auto put32 = [&bmp](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      bmp[at + i] = static_cast<char>(value >> (8 * i));
    }
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(10, 62);
  put32(14, 40);
  put32(18, kSide);
  put32(22, kSide);
  bmp[26] = 1;
  bmp[28] = 1;
  put32(58, 0x00FFFFFF);
  for (int r = 0; r < kSide; ++r) {
    bmp += std::string(kSide / 8, static_cast<char>(r % 2 == 0 ? 0x0F : 0xF0));
  }
  std::filesystem::path path = folder / "upload.bmp";
  std::ofstream(path, std::ios::binary) << bmp;

  Register ecr(folder, {"--baud", std::to_string(kBaud)});
  if (OpenPort(kPort, kBaud, 'n', 8, 1) != 1) {
    Fail("cannot open the port");
  }
  Clock::time_point start = Clock::now();
  if (PutBmp(kPort, 0, path.c_str(), 0, 0, 2) != 0) {
    Fail("the upload failed");
  }
  double seconds = Seconds(Clock::now() - start).count();
  ClosePort(kPort);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  constexpr int kTransactions = kSide + 2;
  double line_bytes =
      static_cast<double>(ecr.Received()) + kTransactions * kRegisterBytesPerTransaction;
  double wire_seconds = line_bytes * 10 / kBaud;
  std::printf("upload: %.0f bytes on the line\n", line_bytes);
  Report("512 x 512 upload, mode 2, 115200 baud, s", seconds, wire_seconds, "s",
         seconds / wire_seconds, 1.1);
}

}  // namespace

int main(int argc, char** argv) {
  Seconds run(5);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      run = Seconds(std::atof(argv[++i]));
    } else {
      std::fprintf(stderr, "Usage: bench_ecr_link [--seconds N]\n");
      return 2;
    }
  }
  quorvant::testing::ScratchFolder folder;
  setenv("CORVANTA_PORT_DIR", folder.Path().c_str(), 1);
  Throughput(folder.Path(), run);
  PacedStatusQuery(folder.Path());
  PacedUpload(folder.Path());
  return 0;
}
