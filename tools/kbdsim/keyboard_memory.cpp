#include "tools/kbdsim/keyboard_memory.h"

#include <cstdio>

namespace kbdsim {

std::string KeyboardMemory::Dump() const {
  std::string dump;
  for (const auto& [address, value] : bytes_) {
    char line[16];
    std::snprintf(line, sizeof line, "%04X %02X\n", address, value);
    dump += line;
  }
  return dump;
}

}  // namespace kbdsim
