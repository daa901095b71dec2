// serial-echo: a small host for trying a keyboard. Loads libcorvanta.so as the programs do, greets
// the keyboard on COMn with two display lines, then answers each key-code frame with the display
// line "KEY -<number>" until its time is up.
#include <getopt.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "corvanta/client/corvanta_library.h"
#include "keyboards/frames/display_line_frame.h"
#include "keyboards/frames/key_code_frame.h"

namespace {

void Usage(FILE* out) {
  std::fputs(
      "Usage: serial-echo [--port N] [--seconds S]\n"
      "Opens COMn (default 1) at 9600 baud, no parity, 8 data bits, 1 stop bit through\n"
      "libcorvanta.so, writes the display lines \"RMX - Keyboard\" and \"Initialized\", then\n"
      "answers every key-code frame with \"KEY -<number>\" on the second line, for S seconds\n"
      "(default 5).\n",
      out);
}

// A display-line frame, sent in the three writes the keyboard service makes: STX, the line byte,
// then the text with its ETX.
void SendDisplayLine(corvanta::CorvantaLibrary& corvanta, int16_t port, uint8_t line,
                     const std::string& text) {
  const std::optional<std::string> frame = keyboards::DisplayLineFrame(line, text);
  if (!frame) {
    return;
  }
  corvanta.SputC(port, static_cast<uint8_t>((*frame)[0]));
  corvanta.SputC(port, static_cast<uint8_t>((*frame)[1]));
  corvanta.SputS(port, frame->substr(2));
  std::printf("sent line %d: |%s|\n", line, keyboards::DisplayLineText(text).c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int port = 1;
  int seconds = 5;
  static const option kLong[] = {{"port", required_argument, nullptr, 'p'},
                                 {"seconds", required_argument, nullptr, 's'},
                                 {"help", no_argument, nullptr, 'h'},
                                 {nullptr, 0, nullptr, 0}};
  int c;
  while ((c = getopt_long(argc, argv, "", kLong, nullptr)) != -1) {
    switch (c) {
      case 'p':
        port = std::atoi(optarg);
        break;
      case 's':
        seconds = std::atoi(optarg);
        break;
      case 'h':
        Usage(stdout);
        return 0;
      default:
        Usage(stderr);
        return 2;
    }
  }
  if (port < 1 || port > 20 || seconds < 0 || optind != argc) {
    Usage(stderr);
    return 2;
  }

  const auto com = static_cast<int16_t>(port);
  corvanta::CorvantaLibrary corvanta;
  if (corvanta.OpenPort(com, 9600, 'n', 8, 1) != 1) {
    std::fprintf(stderr, "serial-echo: cannot open COM%d\n", port);
    return 1;
  }
  corvanta.SetTimeout(com, 0);
  SendDisplayLine(corvanta, com, 0, "RMX - Keyboard");
  SendDisplayLine(corvanta, com, 1, "Initialized");

  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  keyboards::KeyCodeFrameCollector frames;
  while (std::chrono::steady_clock::now() < end) {
    if (corvanta.Sbuff(com) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (const std::optional<std::string> key = frames.Add(corvanta.SgetC(com))) {
      std::printf("received key %s\n", key->c_str());
      SendDisplayLine(corvanta, com, 1, "KEY -" + *key);
    }
  }
  corvanta.ClosePort(com);
  return 0;
}
