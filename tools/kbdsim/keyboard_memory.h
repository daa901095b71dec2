// The simulated keyboard's own memory: the bytes that memory-write frames have stored, by address.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tools/kbdsim/frame_reader.h"

namespace kbdsim {

class KeyboardMemory {
 public:
  void Store(const MemoryWrite& write) { bytes_[write.address] = write.value; }

  // One line "ADDR VALUE" in hexadecimal per address written, in address order ("03E8 41").
  std::string Dump() const;

 private:
  std::map<uint16_t, uint8_t> bytes_;
};

}  // namespace kbdsim
