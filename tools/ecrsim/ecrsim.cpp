// ecrsim: a simulated cash register on a pseudo-terminal. See Usage() below.
#include <getopt.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "corvanta/corvanta_host.h"
#include "tools/ecrsim/bitmap_store.h"
#include "tools/ecrsim/paced_line.h"
#include "tools/ecrsim/reply_script.h"
#include "tools/ecrsim/simulated_register.h"
#include "tools/pty_line/line_program.h"

namespace {

using tools::Fail;
using tools::NumberArgument;

void Usage(FILE* out) {
  std::fprintf(
      out,
      "Usage: ecrsim [OPTION]...\n"
      "A simulated cash register. Opens a pseudo-terminal, links its other end as COMn in the\n"
      "port folder (where Corvanta finds port n) and speaks the register's side of the frame\n"
      "protocol until it is stopped: ACK to ENQ, ACK to each good frame (NAK to bad check\n"
      "digits), then a response, sent again on NAK.\n"
      "\n"
      "  --port-dir DIR       port folder (default: $CORVANTA_PORT_DIR, else %s)\n"
      "  --port N             port number 1 to 20 (default 1)\n"
      "  --status HH          status of the response to \"?/\", two hex digits (default 00)\n"
      "  --flags HH           its flags (default 00)\n"
      "  --third HH           its third field (default 00)\n"
      "  --script FILE        replies to other commands: one 'COMMAND<tab>REPLY' a line, with\n"
      "                       \\xNN escapes; the reply is the text between STX and ETX, and a\n"
      "                       final \"**\" stands for the right check digits\n"
      "  --bitmap-dir DIR     write each uploaded bitmap as DIR/bitmap-N.pbm\n"
      "  --dump FILE          write every byte received, exactly as it came, to FILE\n"
      "  --baud N             pace the line at N baud, ten bits a byte, both ways\n"
      "Misbehaviour on request:\n"
      "  --enq-answer HH|none answer ENQ with this byte, or not at all\n"
      "  --frame-answer HH|none  answer good frames with this byte (no response follows\n"
      "                       unless it is 06), or not at all\n"
      "  --silent             acknowledge frames, never respond\n"
      "  --noise N|forever    N noise bytes before each response; forever: noise instead of\n"
      "                       the response until the next CAN\n"
      "  --bad-check N        the first N responses carry wrong check digits\n"
      "  --gap MS             the first response stops MS ms in its middle\n"
      "  --long-response N    the first N responses hold 301 bytes between STX and ETX\n"
      "  --no-etx             responses are STX and bytes without end, until the next CAN\n"
      "  --status-row N=HH    bitmap row N (from 1) is answered with status HH\n"
      "  --help               this text\n"
      "\n"
      "Output, one line per event, flushed at once:\n"
      "  ready: COM1 -> /dev/pts/3      the link is in place\n"
      "  command: ?/                    a good frame came (bytes outside ASCII as \\xNN)\n"
      "  refused frame: ?/99            a frame with wrong check digits, answered with NAK\n"
      "  got ACK, got NAK               the PC's answer to a response\n"
      "  stored bitmap: DIR/bitmap-3.pbm\n",
      CORVANTA_DEFAULT_PORT_DIR);
}

uint8_t HexByte(const char* text) {
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 16);
  if (end == text || *end != '\0' || std::strlen(text) > 2 || value > 0xFF) {
    Fail(std::string("not two hexadecimal digits: ") + text);
  }
  return static_cast<uint8_t>(value);
}

std::optional<uint8_t> ByteOrNone(const char* text) {
  if (std::strcmp(text, "none") == 0) {
    return std::nullopt;
  }
  return HexByte(text);
}

struct Options {
  std::string port_dir;
  int port = 1;
  std::string script;
  std::string bitmap_dir;
  std::string dump;
  uint32_t baud = 0;
  ecrsim::Behaviour behaviour;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  const char* env_dir = std::getenv("CORVANTA_PORT_DIR");
  options.port_dir = env_dir != nullptr && *env_dir != '\0' ? env_dir : CORVANTA_DEFAULT_PORT_DIR;
  enum {
    kPortDir = 256,
    kPort,
    kStatus,
    kFlags,
    kThird,
    kScript,
    kBitmapDir,
    kDump,
    kBaud,
    kEnqAnswer,
    kFrameAnswer,
    kSilent,
    kNoise,
    kBadCheck,
    kGap,
    kLongResponse,
    kNoEtx,
    kStatusRow,
    kHelp,
  };
  static const option kLong[] = {
      {"port-dir", required_argument, nullptr, kPortDir},
      {"port", required_argument, nullptr, kPort},
      {"status", required_argument, nullptr, kStatus},
      {"flags", required_argument, nullptr, kFlags},
      {"third", required_argument, nullptr, kThird},
      {"script", required_argument, nullptr, kScript},
      {"bitmap-dir", required_argument, nullptr, kBitmapDir},
      {"dump", required_argument, nullptr, kDump},
      {"baud", required_argument, nullptr, kBaud},
      {"enq-answer", required_argument, nullptr, kEnqAnswer},
      {"frame-answer", required_argument, nullptr, kFrameAnswer},
      {"silent", no_argument, nullptr, kSilent},
      {"noise", required_argument, nullptr, kNoise},
      {"bad-check", required_argument, nullptr, kBadCheck},
      {"gap", required_argument, nullptr, kGap},
      {"long-response", required_argument, nullptr, kLongResponse},
      {"no-etx", no_argument, nullptr, kNoEtx},
      {"status-row", required_argument, nullptr, kStatusRow},
      {"help", no_argument, nullptr, kHelp},
      {nullptr, 0, nullptr, 0},
  };
  constexpr long kMillion = 1'000'000;
  ecrsim::Behaviour& b = options.behaviour;
  int c;
  while ((c = getopt_long(argc, argv, "", kLong, nullptr)) != -1) {
    switch (c) {
      case kPortDir:
        options.port_dir = optarg;
        break;
      case kPort:
        options.port = static_cast<int>(NumberArgument(optarg, 1, 20));
        break;
      case kStatus:
        b.status = HexByte(optarg);
        break;
      case kFlags:
        b.flags = HexByte(optarg);
        break;
      case kThird:
        b.third_field = HexByte(optarg);
        break;
      case kScript:
        options.script = optarg;
        break;
      case kBitmapDir:
        options.bitmap_dir = optarg;
        break;
      case kDump:
        options.dump = optarg;
        break;
      case kBaud:
        options.baud = static_cast<uint32_t>(NumberArgument(optarg, 1, 4 * kMillion));
        break;
      case kEnqAnswer:
        b.enq_answer = ByteOrNone(optarg);
        break;
      case kFrameAnswer:
        b.frame_answer = ByteOrNone(optarg);
        break;
      case kSilent:
        b.silent = true;
        break;
      case kNoise:
        b.noise_forever = std::strcmp(optarg, "forever") == 0;
        b.noise = b.noise_forever ? 0 : NumberArgument(optarg, 0, kMillion);
        break;
      case kBadCheck:
        b.bad_check = NumberArgument(optarg, 0, kMillion);
        break;
      case kGap:
        b.gap = std::chrono::milliseconds(NumberArgument(optarg, 0, kMillion));
        break;
      case kLongResponse:
        b.long_responses = NumberArgument(optarg, 0, kMillion);
        break;
      case kNoEtx:
        b.no_etx = true;
        break;
      case kStatusRow: {
        std::string row(optarg);
        size_t equals = row.find('=');
        if (equals == std::string::npos) {
          Fail("--status-row wants N=HH: " + row);
        }
        b.status_row = static_cast<uint32_t>(NumberArgument(row.substr(0, equals).c_str(), 1, 512));
        b.row_status = HexByte(row.substr(equals + 1).c_str());
        break;
      }
      case kHelp:
        Usage(stdout);
        std::exit(0);
      default:
        Usage(stderr);
        std::exit(2);
    }
  }
  if (optind < argc) {
    Fail(std::string("unexpected argument: ") + argv[optind]);
  }
  return options;
}

void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!tools::KeepStandardDescriptors()) {
    return 1;
  }
  Options options = ParseOptions(argc, argv);
  tools::StopOnSignals();
  // Pacing wakes every few tens of microseconds at high baud rates; the default timer slack of
  // 50 us would stretch each byte.
  prctl(PR_SET_TIMERSLACK, 1UL);

  ecrsim::ReplyScript script;
  if (!options.script.empty()) {
    if (std::optional<std::string> error = script.Load(options.script)) {
      Fail(*error);
    }
  }
  FILE* dump = tools::OpenDump(options.dump);
  ecrsim::BitmapStore bitmaps(options.bitmap_dir);
  {
    std::unique_ptr<tools::PtyLine> simulated =
        tools::OpenLinkedLine(options.port_dir, options.port);
    ecrsim::PacedLine line(simulated->Master(), options.baud);
    ecrsim::SimulatedRegister cash_register(options.behaviour, script, bitmaps, Report);
    Report("ready: COM" + std::to_string(options.port) + " -> " + simulated->SlavePath());
    while (!tools::StopRequested()) {
      if (!line.Flush()) {
        break;
      }
      while (std::optional<uint8_t> byte = line.NextByte()) {
        cash_register.Take(*byte, line);
      }
      cash_register.KeepStreaming(line);
      line.Flush();
      line.Wait(std::chrono::milliseconds(100));
      std::string_view received = line.Receive();
      if (dump != nullptr && !received.empty()) {
        std::fwrite(received.data(), 1, received.size(), dump);
        std::fflush(dump);
      }
    }
  }
  if (dump != nullptr) {
    std::fclose(dump);
  }
  return 0;
}
