// kbdsim: a simulated POS keyboard on a pseudo-terminal. See Usage() below.
#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/kbdsim/display_line_reader.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

volatile sig_atomic_t stop_requested = 0;

void Usage(FILE* out) {
  std::fputs(
      "Usage: kbdsim [OPTION]... [KEY]...\n"
      "A simulated POS keyboard. Opens a pseudo-terminal, links its other end as COMn in the\n"
      "port folder (where Corvanta finds port n), sends a key-code frame (STX, the key number's\n"
      "digits, ETX) for each KEY and prints each display-line frame it receives.\n"
      "\n"
      "Keys come from the command line; with none, from standard input, one number a line, with\n"
      "the prompt 'key> ' when it is a terminal, until it closes ('q' ends too).\n"
      "\n"
      "  --port-dir DIR   port folder (default: $CORVANTA_PORT_DIR, else /etc/corvanta/ports)\n"
      "  --port N         port number 1 to 20 (default 1)\n"
      "  --pause MS       pause before each key frame (default 300)\n"
      "  --after-lines N  send no key before N display lines have arrived (default 0); bytes\n"
      "                   sent before the PC opens the port are purged by its open\n"
      "  --linger MS      after the last key, go on printing what arrives for MS (default 1000)\n"
      "  --dump FILE      write every byte received, exactly as it came, to FILE\n"
      "  --help           this text\n"
      "\n"
      "Output, one line per event, flushed at once:\n"
      "  ready: COM1 -> /dev/pts/3      the link is in place\n"
      "  sent key 12                    a key-code frame went out\n"
      "  line 0: |RMX - Keyboard  |     a display-line frame arrived (line 0 or 1)\n"
      "  bytes: 02 A5 00 01 01 03       bytes outside any display-line frame, in hex\n",
      out);
}

void Say(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& text) {
  std::fprintf(stderr, "kbdsim: %s\n", text.c_str());
  std::exit(1);
}

bool IsKey(const std::string& text) {
  return !text.empty() && text.size() <= 10 &&
         text.find_first_not_of("0123456789") == std::string::npos;
}

std::optional<long> Number(const char* text, long low, long high) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

struct Options {
  std::string port_dir;
  int port = 1;
  milliseconds pause{300};
  long after_lines = 0;
  milliseconds linger{1000};
  std::string dump;
  std::deque<std::string> keys;
  bool keys_from_stdin = false;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  const char* env_dir = std::getenv("CORVANTA_PORT_DIR");
  options.port_dir = env_dir != nullptr && *env_dir != '\0' ? env_dir : "/etc/corvanta/ports";
  static const option kLong[] = {
      {"port-dir", required_argument, nullptr, 'd'},
      {"port", required_argument, nullptr, 'p'},
      {"pause", required_argument, nullptr, 'w'},
      {"after-lines", required_argument, nullptr, 'a'},
      {"linger", required_argument, nullptr, 'l'},
      {"dump", required_argument, nullptr, 'o'},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  int c;
  while ((c = getopt_long(argc, argv, "", kLong, nullptr)) != -1) {
    std::optional<long> value;
    switch (c) {
      case 'd':
        options.port_dir = optarg;
        break;
      case 'p':
        value = Number(optarg, 1, 20);
        options.port = static_cast<int>(value.value_or(0));
        break;
      case 'w':
        value = Number(optarg, 0, 3'600'000);
        options.pause = milliseconds(value.value_or(0));
        break;
      case 'a':
        value = Number(optarg, 0, 1'000'000);
        options.after_lines = value.value_or(0);
        break;
      case 'l':
        value = Number(optarg, 0, 3'600'000);
        options.linger = milliseconds(value.value_or(0));
        break;
      case 'o':
        options.dump = optarg;
        break;
      case 'h':
        Usage(stdout);
        std::exit(0);
      default:
        Usage(stderr);
        std::exit(2);
    }
    if (c != 'd' && c != 'o' && !value) {
      Fail(std::string("not a number in range: ") + optarg);
    }
  }
  for (int i = optind; i < argc; ++i) {
    if (!IsKey(argv[i])) {
      Fail(std::string("a key is a number: ") + argv[i]);
    }
    options.keys.emplace_back(argv[i]);
  }
  options.keys_from_stdin = options.keys.empty();
  return options;
}

// The pseudo-terminal and its link COMn; the link goes when the object does.
class SimulatedLine {
 public:
  SimulatedLine(const std::string& port_dir, int port) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      Fail(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    }
    slave_path_ = ptsname(master_);
    // Held open so that the line never hangs up while the PC closes and opens the port, and raw
    // so that nothing echoes before the PC sets the line up.
    slave_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) {
      Fail("cannot open " + slave_path_);
    }
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);

    std::error_code error;
    std::filesystem::create_directories(port_dir, error);
    link_ = port_dir + "/COM" + std::to_string(port);
    struct stat st {};
    if (lstat(link_.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
      Fail(link_ + " exists and is not a link");
    }
    // A stale link of an earlier run is replaced in one step.
    std::string temporary = link_ + ".kbdsim" + std::to_string(getpid());
    if (symlink(slave_path_.c_str(), temporary.c_str()) != 0 ||
        rename(temporary.c_str(), link_.c_str()) != 0) {
      unlink(temporary.c_str());
      Fail("cannot link " + link_ + ": " + std::strerror(errno));
    }
  }

  ~SimulatedLine() {
    std::error_code error;
    if (std::filesystem::read_symlink(link_, error) == slave_path_) {
      unlink(link_.c_str());
    }
    close(slave_);
    close(master_);
  }

  int master() const { return master_; }
  const std::string& link() const { return link_; }
  const std::string& slave_path() const { return slave_path_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
  std::string link_;
};

void OnSignal(int) {
  stop_requested = 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGHUP, OnSignal);
  signal(SIGPIPE, SIG_IGN);

  FILE* dump = nullptr;
  if (!options.dump.empty()) {
    dump = std::fopen(options.dump.c_str(), "wb");
    if (dump == nullptr) {
      Fail("cannot write " + options.dump + ": " + std::strerror(errno));
    }
  }

  SimulatedLine line(options.port_dir, options.port);
  Say("ready: COM" + std::to_string(options.port) + " -> " + line.slave_path());

  bool prompt = options.keys_from_stdin && isatty(STDIN_FILENO);
  bool stdin_open = options.keys_from_stdin;
  kbdsim::DisplayLineReader reader;
  long lines_received = 0;
  std::string typed;
  std::optional<Clock::time_point> next_key_at;
  Clock::time_point end_at = Clock::now() + options.linger;
  if (prompt) {
    std::fputs("key> ", stdout);
    std::fflush(stdout);
  }

  while (stop_requested == 0) {
    Clock::time_point now = Clock::now();
    bool may_send = lines_received >= options.after_lines;
    if (!options.keys.empty() && may_send && !next_key_at) {
      next_key_at = now + options.pause;
    }
    if (next_key_at && now >= *next_key_at) {
      std::string key = options.keys.front();
      options.keys.pop_front();
      std::string frame = "\x02" + key + "\x03";
      if (write(line.master(), frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) {
        Fail(std::string("cannot send: ") + std::strerror(errno));
      }
      Say("sent key " + key);
      next_key_at.reset();
      end_at = Clock::now() + options.linger;
      continue;
    }
    if (options.keys.empty() && !stdin_open && now >= end_at) {
      break;
    }

    // Sleep until the next key is due, the linger is over, or bytes or typed keys arrive.
    int wait_ms = -1;
    Clock::time_point wake = next_key_at.value_or(end_at);
    if (next_key_at || (options.keys.empty() && !stdin_open)) {
      wait_ms = static_cast<int>(
          std::max<int64_t>(0, std::chrono::ceil<milliseconds>(wake - now).count()));
    }
    pollfd fds[2] = {{line.master(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int ready = poll(fds, stdin_open ? 2 : 1, wait_ms);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail(std::string("poll: ") + std::strerror(errno));
    }
    if ((fds[0].revents & POLLIN) != 0) {
      char buffer[512];
      ssize_t n = read(line.master(), buffer, sizeof buffer);
      if (n > 0) {
        if (dump != nullptr) {
          std::fwrite(buffer, 1, static_cast<size_t>(n), dump);
          std::fflush(dump);
        }
        for (const std::string& report : reader.Feed(std::string_view(buffer, n))) {
          lines_received += report.rfind("line ", 0) == 0 ? 1 : 0;
          Say(report);
        }
      }
    }
    if (stdin_open && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      char buffer[256];
      ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) {
        stdin_open = false;
        end_at = Clock::now() + options.linger;
        continue;
      }
      typed.append(buffer, static_cast<size_t>(n));
      size_t newline;
      while ((newline = typed.find('\n')) != std::string::npos) {
        std::string entry = typed.substr(0, newline);
        typed.erase(0, newline + 1);
        entry.erase(0, entry.find_first_not_of(" \t\r"));
        entry.erase(entry.find_last_not_of(" \t\r") + 1);
        if (entry == "q") {
          stdin_open = false;
          end_at = Clock::now() + options.linger;
        } else if (IsKey(entry)) {
          options.keys.push_back(entry);
        } else if (!entry.empty()) {
          std::fprintf(stderr, "kbdsim: a key is a number: %s\n", entry.c_str());
        }
      }
      if (prompt && stdin_open) {
        std::fputs("key> ", stdout);
        std::fflush(stdout);
      }
    }
  }
  if (dump != nullptr) {
    std::fclose(dump);
  }
  return 0;
}
