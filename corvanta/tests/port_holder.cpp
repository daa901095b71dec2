// A second process for the tests of the exclusive hold: opens the port given as its argument,
// prints OpenPort's result and, when it got the port, holds it until its standard input closes.
#include <cstdio>
#include <cstdlib>

#include "corvanta/corvanta.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvanta_port_holder PORT\n");
    return 2;
  }
  int32_t port = std::atoi(argv[1]);
  int16_t opened = OpenPort(port, 9600, 'n', 8, 1);
  std::printf("%d\n", opened);
  std::fflush(stdout);
  if (opened == 1) {
    while (std::getchar() != EOF) {
    }
    ClosePort(port);
  }
  return 0;
}
