#include "corvanta/src/ecr_port_hold.h"

#include <array>

#include "corvanta/src/port_table.h"

namespace corvanta {

namespace {

std::mutex& PortMutex(int16_t port) {
  static std::array<std::mutex, kLastPort + 1> mutexes;
  return mutexes[port];
}

}  // namespace

EcrPortHold::EcrPortHold(int16_t port) : port_(port) {
  if (port >= kFirstPort && port <= kLastPort) {
    lock_ = std::unique_lock(PortMutex(port));
  }
}

}  // namespace corvanta
