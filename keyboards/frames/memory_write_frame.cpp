#include "keyboards/frames/memory_write_frame.h"

#include "keyboards/frames/control_bytes.h"

namespace keyboards {

std::array<uint8_t, kMemoryWriteFrameSize> MemoryWriteFrame(uint8_t high, uint8_t low,
                                                            uint8_t value) {
  return {kStx, kMemoryWrite, high, low, value, kEtx};
}

}  // namespace keyboards
