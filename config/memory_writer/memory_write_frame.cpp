#include "config/memory_writer/memory_write_frame.h"

#include "keyboards/frames/control_bytes.h"

namespace velmora {

std::array<uint8_t, 6> MemoryWriteFrame(uint8_t high, uint8_t low, uint8_t value) {
  return {keyboards::kStx, kMemoryWrite, high, low, value, keyboards::kEtx};
}

}  // namespace velmora
