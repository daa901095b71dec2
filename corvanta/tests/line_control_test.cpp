// DTR, RTS, XON/XOFF and the modem lines, through the exports, on a fake device.
#include <gtest/gtest.h>

#include "corvanta/corvanta.h"
#include "corvanta/tests/fake_serial_device.h"

namespace corvanta {
namespace {

using testing::FakeDevices;
using testing::FakeLine;

constexpr int32_t kPort = 7;

class LineControlTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenPort(kPort, 9600, 'n', 8, 1), 1); }

  FakeDevices devices_;
  FakeLine& line_ = devices_.Line(kPort);
};

TEST_F(LineControlTest, DtrAndRtsFollowOnAndOffAndIgnoreOtherValues) {
  EXPECT_TRUE(line_.dtr);
  EXPECT_TRUE(line_.rts);
  EXPECT_NE(SetDTR(kPort, 0), 0);
  EXPECT_FALSE(line_.dtr);
  EXPECT_NE(SetDTR(kPort, 1), 0);
  EXPECT_TRUE(line_.dtr);
  EXPECT_NE(SetRTS(kPort, 0), 0);
  EXPECT_FALSE(line_.rts);
  EXPECT_NE(SetRTS(kPort, 1), 0);
  EXPECT_TRUE(line_.rts);

  line_.escapes.clear();
  EXPECT_EQ(SetDTR(kPort, 2), 0);
  EXPECT_EQ(SetRTS(kPort, 0xFF), 0);
  EXPECT_TRUE(line_.escapes.empty());
  // Only the low 8 bits of on are read.
  EXPECT_NE(SetDTR(kPort, 0x7700), 0);
  EXPECT_FALSE(line_.dtr);
}

TEST_F(LineControlTest, XoffStopsOutputAndXonLetsItGoOn) {
  EXPECT_NE(SetXOFF(kPort), 0);
  EXPECT_EQ(SputC(kPort, 'a'), 0);
  EXPECT_NE(SetXON(kPort), 0);
  EXPECT_NE(SputC(kPort, 'b'), 0);
  EXPECT_EQ(line_.written, "b");
  EXPECT_EQ(line_.escapes,
            (std::vector<EscapeFunction>{EscapeFunction::kSetXoff, EscapeFunction::kSetXon}));
}

TEST_F(LineControlTest, ModemLinesReadTheirOwnStatusBit) {
  struct Case {
    uint32_t status;
    int16_t cts, dsr, dcd;
  };
  for (const Case& c : {Case{0x00, 0, 0, 0}, Case{0x10, 1, 0, 0}, Case{0x20, 0, 1, 0},
                        Case{0x80, 0, 0, 1}, Case{0x40, 0, 0, 0}, Case{0xF0, 1, 1, 1}}) {
    line_.modem_status = c.status;
    EXPECT_EQ(GetCTS(kPort), c.cts) << c.status;
    EXPECT_EQ(GetDSR(kPort), c.dsr) << c.status;
    EXPECT_EQ(GetDCD(kPort), c.dcd) << c.status;
  }
}

TEST_F(LineControlTest, DirectCGoesAheadOfTheQueue) {
  EXPECT_NE(DirectC(kPort, 0x13), 0);
  EXPECT_EQ(line_.priority, "\x13");
  EXPECT_EQ(line_.written, "");
}

TEST_F(LineControlTest, PortsThatAreNotOpenChangeAndReportNothing) {
  line_.modem_status = 0xF0;
  line_.escapes.clear();
  for (int32_t port : {0, 21, -1, 8}) {
    EXPECT_EQ(SetDTR(port, 1), 0);
    EXPECT_EQ(SetRTS(port, 0), 0);
    EXPECT_EQ(SetXON(port), 0);
    EXPECT_EQ(SetXOFF(port), 0);
    EXPECT_EQ(GetCTS(port), 0);
    EXPECT_EQ(GetDSR(port), 0);
    EXPECT_EQ(GetDCD(port), 0);
  }
  EXPECT_TRUE(line_.escapes.empty());
}

}  // namespace
}  // namespace corvanta
