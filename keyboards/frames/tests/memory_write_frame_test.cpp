#include "keyboards/frames/memory_write_frame.h"

#include <gtest/gtest.h>

namespace keyboards {
namespace {

TEST(MemoryWriteFrame, IsStxA5AddressValueEtx) {
  EXPECT_EQ(MemoryWriteFrame(0x03, 0xE8, 0x41),
            (std::array<uint8_t, 6>{0x02, 0xA5, 0x03, 0xE8, 0x41, 0x03}));
}

}  // namespace
}  // namespace keyboards
