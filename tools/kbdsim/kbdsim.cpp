// kbdsim: a simulated POS keyboard on a pseudo-terminal. See Usage() below.
#include <getopt.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "corvanta/corvanta_host.h"
#include "keyboards/frames/control_bytes.h"
#include "keyboards/frames/key_code_frame.h"
#include "tools/kbdsim/frame_reader.h"
#include "tools/kbdsim/keyboard_memory.h"
#include "tools/pty_line/line_program.h"
#include "tools/pty_line/pty_line.h"

namespace {

using tools::Fail;
using tools::NumberArgument;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long --zero-first keeps the ACK to a memory-write frame back.
constexpr int kZeroFirstPauseMs = 20;

void Usage(FILE* out) {
  std::fprintf(
      out,
      "Usage: kbdsim [OPTION]... [KEY]...\n"
      "A simulated POS keyboard. Opens a pseudo-terminal, links its other end as COMn in the\n"
      "port folder (where Corvanta finds port n), sends a key-code frame (STX, the key number's\n"
      "digits, ETX) for each KEY and prints each display-line frame it receives. Memory-write\n"
      "frames (STX, 0xA5, address, value, ETX) go into the keyboard's memory and are answered\n"
      "with ACK (0x06).\n"
      "\n"
      "Keys come from the command line; with none, from standard input, one number a line, with\n"
      "the prompt 'key> ' when it is a terminal, until it closes ('q' ends too).\n"
      "\n"
      "  --port-dir DIR   port folder (default: $CORVANTA_PORT_DIR, else %s)\n"
      "  --port N         port number 1 to 20 (default 1)\n"
      "  --pause MS       pause before each key frame (default 300)\n"
      "  --after-lines N  send no key before N display lines have arrived (default 0); bytes\n"
      "                   sent before the PC opens the port are purged by its open\n"
      "  --linger MS      after the last key, go on printing what arrives for MS (default 1000)\n"
      "  --dump FILE      write every byte received, exactly as it came, to FILE\n"
      "  --memory-dump FILE  at the end, write the memory: one line 'ADDR VALUE' in hex per\n"
      "                   address written, in address order\n"
      "  --no-answer      answer no memory-write frame, as a keyboard that is not there\n"
      "  --zero-first     answer each memory-write frame with 0x00 first and the ACK %d ms later\n"
      "  --help           this text\n"
      "\n"
      "Output, one line per event, flushed at once:\n"
      "  ready: COM1 -> /dev/pts/3      the link is in place\n"
      "  sent key 12                    a key-code frame went out\n"
      "  line 0: |RMX - Keyboard  |     a display-line frame arrived (line 0 or 1)\n"
      "  memory 03E8 := 41              a memory-write frame stored a byte\n"
      "  bytes: 02 7F                   bytes outside any frame, in hex\n",
      CORVANTA_DEFAULT_PORT_DIR, kZeroFirstPauseMs);
}

bool IsKey(const std::string& text) {
  return !text.empty() && text.size() <= 10 &&
         text.find_first_not_of("0123456789") == std::string::npos;
}

struct Options {
  std::string port_dir;
  int port = 1;
  milliseconds pause{300};
  long after_lines = 0;
  milliseconds linger{1000};
  std::string dump;
  std::string memory_dump;
  enum class Answer { kAck, kNone, kZeroFirst } answer = Answer::kAck;
  std::deque<std::string> keys;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  const char* env_dir = std::getenv("CORVANTA_PORT_DIR");
  options.port_dir = env_dir != nullptr && *env_dir != '\0' ? env_dir : CORVANTA_DEFAULT_PORT_DIR;
  static const option kLong[] = {
      {"port-dir", required_argument, nullptr, 'd'},
      {"port", required_argument, nullptr, 'p'},
      {"pause", required_argument, nullptr, 'w'},
      {"after-lines", required_argument, nullptr, 'a'},
      {"linger", required_argument, nullptr, 'l'},
      {"dump", required_argument, nullptr, 'o'},
      {"memory-dump", required_argument, nullptr, 'm'},
      {"no-answer", no_argument, nullptr, 'n'},
      {"zero-first", no_argument, nullptr, 'z'},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  constexpr long kHour = 3'600'000;
  int c;
  while ((c = getopt_long(argc, argv, "", kLong, nullptr)) != -1) {
    switch (c) {
      case 'd':
        options.port_dir = optarg;
        break;
      case 'p':
        options.port = static_cast<int>(NumberArgument(optarg, 1, 20));
        break;
      case 'w':
        options.pause = milliseconds(NumberArgument(optarg, 0, kHour));
        break;
      case 'a':
        options.after_lines = NumberArgument(optarg, 0, 1'000'000);
        break;
      case 'l':
        options.linger = milliseconds(NumberArgument(optarg, 0, kHour));
        break;
      case 'o':
        options.dump = optarg;
        break;
      case 'm':
        options.memory_dump = optarg;
        break;
      case 'n':
        options.answer = Options::Answer::kNone;
        break;
      case 'z':
        options.answer = Options::Answer::kZeroFirst;
        break;
      case 'h':
        Usage(stdout);
        std::exit(0);
      default:
        Usage(stderr);
        std::exit(2);
    }
  }
  for (int i = optind; i < argc; ++i) {
    if (!IsKey(argv[i])) {
      Fail(std::string("a key is a number: ") + argv[i]);
    }
    options.keys.emplace_back(argv[i]);
  }
  return options;
}

// One run of the keyboard: keys out on their schedule, display lines and memory writes in as they
// come.
class Keyboard {
 public:
  Keyboard(Options options, const tools::PtyLine& line, FILE* dump)
      : options_(std::move(options)),
        line_(line),
        dump_(dump),
        stdin_open_(options_.keys.empty()),
        prompt_(stdin_open_ && isatty(STDIN_FILENO)),
        end_at_(Clock::now() + options_.linger) {}

  void Run() {
    Report("ready: COM" + std::to_string(options_.port) + " -> " + line_.SlavePath());
    while (!tools::StopRequested()) {
      Clock::time_point now = Clock::now();
      if (!options_.keys.empty() && !next_key_at_ && lines_received_ >= options_.after_lines) {
        next_key_at_ = now + options_.pause;
      }
      if (next_key_at_ && now >= *next_key_at_) {
        SendKey();
        continue;
      }
      if (options_.keys.empty() && !stdin_open_ && now >= end_at_) {
        return;
      }
      // Sleep until the next key is due, the linger is over, or bytes or typed keys arrive.
      int wait_ms = -1;
      if (next_key_at_ || (options_.keys.empty() && !stdin_open_)) {
        Clock::time_point wake = next_key_at_.value_or(end_at_);
        wait_ms = static_cast<int>(
            std::max<int64_t>(0, std::chrono::ceil<milliseconds>(wake - now).count()));
      }
      pollfd fds[2] = {{line_.Master(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
      if (poll(fds, stdin_open_ ? 2 : 1, wait_ms) < 0) {
        if (errno == EINTR) {
          continue;
        }
        Fail(std::string("poll: ") + std::strerror(errno));
      }
      if ((fds[0].revents & POLLIN) != 0) {
        ReceiveBytes();
      }
      if (stdin_open_ && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
        ReadTypedKeys();
      }
    }
  }

  const kbdsim::KeyboardMemory& Memory() const { return memory_; }

 private:
  // One line of output; at the prompt it takes the prompt's place and the prompt comes back.
  void Report(const std::string& text) {
    std::printf(prompt_ ? "\r%s\n" : "%s\n", text.c_str());
    if (prompt_ && stdin_open_) {
      std::fputs("key> ", stdout);
    }
    std::fflush(stdout);
  }

  void SendKey() {
    std::string key = options_.keys.front();
    options_.keys.pop_front();
    Send(keyboards::KeyCodeFrame(key));
    Report("sent key " + key);
    next_key_at_.reset();
    end_at_ = Clock::now() + options_.linger;
  }

  void ReceiveBytes() {
    char buffer[512];
    ssize_t n = read(line_.Master(), buffer, sizeof buffer);
    if (n <= 0) {
      return;
    }
    if (dump_ != nullptr) {
      std::fwrite(buffer, 1, static_cast<size_t>(n), dump_);
      std::fflush(dump_);
    }
    for (const kbdsim::FrameEvent& event : reader_.Feed(std::string_view(buffer, n))) {
      lines_received_ += event.report.starts_with("line ") ? 1 : 0;
      Report(event.report);
      if (event.memory_write) {
        memory_.Store(*event.memory_write);
        Answer();
      }
    }
  }

  void Answer() {
    switch (options_.answer) {
      case Options::Answer::kNone:
        return;
      case Options::Answer::kZeroFirst:
        Send(std::string(1, '\0'));
        usleep(kZeroFirstPauseMs * 1000);
        break;
      case Options::Answer::kAck:
        break;
    }
    Send(std::string(1, static_cast<char>(keyboards::kAck)));
  }

  void Send(const std::string& bytes) {
    if (write(line_.Master(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      Fail(std::string("cannot send: ") + std::strerror(errno));
    }
  }

  void ReadTypedKeys() {
    char buffer[256];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      EndInput();
      return;
    }
    typed_.append(buffer, static_cast<size_t>(n));
    size_t newline;
    while ((newline = typed_.find('\n')) != std::string::npos) {
      std::string entry = typed_.substr(0, newline);
      typed_.erase(0, newline + 1);
      entry.erase(0, entry.find_first_not_of(" \t\r"));
      entry.erase(entry.find_last_not_of(" \t\r") + 1);
      if (entry == "q") {
        EndInput();
      } else if (IsKey(entry)) {
        options_.keys.push_back(entry);
      } else if (!entry.empty()) {
        std::fprintf(stderr, "kbdsim: a key is a number: %s\n", entry.c_str());
      }
    }
    if (prompt_ && stdin_open_) {
      std::fputs("key> ", stdout);
      std::fflush(stdout);
    }
  }

  void EndInput() {
    stdin_open_ = false;
    end_at_ = Clock::now() + options_.linger;
  }

  Options options_;
  const tools::PtyLine& line_;
  FILE* dump_;
  bool stdin_open_;
  bool prompt_;
  Clock::time_point end_at_;
  std::optional<Clock::time_point> next_key_at_;
  long lines_received_ = 0;
  kbdsim::FrameReader reader_;
  kbdsim::KeyboardMemory memory_;
  std::string typed_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!tools::KeepStandardDescriptors()) {
    return 1;
  }
  Options options = ParseOptions(argc, argv);
  tools::StopOnSignals();
  FILE* dump = tools::OpenDump(options.dump);
  FILE* memory_dump = tools::OpenDump(options.memory_dump);
  {
    std::unique_ptr<tools::PtyLine> line = tools::OpenLinkedLine(options.port_dir, options.port);
    Keyboard keyboard(std::move(options), *line, dump);
    keyboard.Run();
    if (memory_dump != nullptr) {
      const std::string bytes = keyboard.Memory().Dump();
      std::fwrite(bytes.data(), 1, bytes.size(), memory_dump);
      std::fclose(memory_dump);
    }
  }
  if (dump != nullptr) {
    std::fclose(dump);
  }
  return 0;
}
