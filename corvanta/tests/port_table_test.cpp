#include "corvanta/src/port_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "corvanta/src/serial_byte_io.h"
#include "corvanta/src/termios_serial_device.h"
#include "corvanta/tests/fake_serial_device.h"
#include "testing/pty_port.h"

namespace corvanta {
namespace {

using quorvant::testing::PtyPort;
using testing::FakeDevices;

// Whether another open file of the device could take the hold that the library takes.
bool DeviceIsFree(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

speed_t LineSpeed(int fd) {
  termios tio{};
  tcgetattr(fd, &tio);
  return cfgetospeed(&tio);
}

TEST(PortTableTest, NumbersOutsideOneToTwentyNameNoPortAndTouchNothing) {
  FakeDevices devices;
  for (int16_t port : {0, 21, -1, -32768, 32767}) {
    EXPECT_EQ(ComOpen(port, 9600, 'n', 8, 1), 0) << port;
    EXPECT_EQ(ComClose(port), 0) << port;
    EXPECT_EQ(ComSetTimeouts(port, 0), 0) << port;
    EXPECT_EQ(ComPurge(port), 0) << port;
    EXPECT_EQ(PortDevice(port), nullptr) << port;
  }
  EXPECT_EQ(devices.OpenCalls(), 0);
}

TEST(PortTableTest, PortTwentyOpensItsDeviceRawAndHeldLikeAnyOther) {
  PtyPort line(20);
  ASSERT_TRUE(DeviceIsFree(line.SlavePath()));
  ASSERT_EQ(ComOpen(20, 9600, 'n', 8, 1), 1);
  EXPECT_NE(PortDevice(20), nullptr);
  EXPECT_FALSE(DeviceIsFree(line.SlavePath()));

  termios tio{};
  ASSERT_EQ(tcgetattr(line.Slave(), &tio), 0);
  EXPECT_EQ(cfgetospeed(&tio), B9600);
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  EXPECT_EQ(tio.c_oflag & OPOST, 0u);

  EXPECT_NE(ComClose(20), 0);
  EXPECT_EQ(PortDevice(20), nullptr);
  EXPECT_TRUE(DeviceIsFree(line.SlavePath()));
  EXPECT_EQ(ComClose(20), 0);
}

TEST(PortTableTest, PortTwelveOpensTheLinkComTwelve) {
  PtyPort line(12);
  ASSERT_EQ(ComOpen(12, 9600, 'n', 8, 1), 1);
  EXPECT_FALSE(DeviceIsFree(line.SlavePath()));
  EXPECT_EQ(PortDevicePath(12), line.PortDir() + "/COM12");
  EXPECT_EQ(PortDevicePath(3), "/dev/ttyS2");
  ComClose(12);
}

TEST(PortTableTest, ASecondOpenKeepsTheFirstSettingsAndOneCloseClosesIt) {
  PtyPort line(2);
  ASSERT_EQ(ComOpen(2, 9600, 'n', 8, 1), 1);
  std::shared_ptr<SerialDevice> first = PortDevice(2);
  EXPECT_EQ(ComOpen(2, 19200, 'e', 7, 2), 1);
  EXPECT_EQ(PortDevice(2), first);
  EXPECT_EQ(LineSpeed(line.Slave()), B9600);
  first.reset();
  EXPECT_NE(ComClose(2), 0);
  EXPECT_EQ(ComClose(2), 0);
  EXPECT_TRUE(DeviceIsFree(line.SlavePath()));
}

TEST(PortTableTest, RejectedLineSettingsOpenNothing) {
  FakeDevices devices;
  devices.Line(4);
  struct Case {
    uint32_t baud;
    uint8_t parity;
    uint32_t data_bits;
    uint32_t stop_bits;
  };
  for (const Case& c :
       {Case{9600, 'x', 8, 1}, Case{9600, 0, 8, 1}, Case{9600, 'n', 4, 1}, Case{9600, 'n', 9, 1},
        Case{9600, 'n', 8, 0}, Case{9600, 'n', 8, 3}, Case{0, 'n', 8, 1}}) {
    EXPECT_EQ(ComOpen(4, c.baud, c.parity, c.data_bits, c.stop_bits), 0)
        << c.baud << " " << c.parity << " " << c.data_bits << " " << c.stop_bits;
  }
  EXPECT_EQ(devices.OpenCalls(), 0);
  EXPECT_EQ(PortDevice(4), nullptr);
}

TEST(PortTableTest, ABaudRateTheDeviceCannotTakeFailsTheOpenAndHoldsNothing) {
  PtyPort line(5);
  EXPECT_EQ(ComOpen(5, 12345, 'n', 8, 1), 0);
  EXPECT_EQ(PortDevice(5), nullptr);
  EXPECT_TRUE(DeviceIsFree(line.SlavePath()));
  EXPECT_EQ(ComOpen(5, 9600, 'n', 8, 1), 1);
  ComClose(5);
}

TEST(PortTableTest, AMissingDeviceFailsTheOpen) {
  PtyPort line(1);
  std::string link = line.PortDir() + "/COM7";
  ASSERT_EQ(symlink("/nonexistent/tty", link.c_str()), 0);
  EXPECT_EQ(ComOpen(7, 9600, 'n', 8, 1), 0);
  EXPECT_EQ(PortDevice(7), nullptr);
}

TEST(PortTableTest, ADeviceRefusingASetUpStepIsClosedAgain) {
  FakeDevices devices;
  for (bool testing::FakeLine::*refusal :
       {&testing::FakeLine::refuse_state, &testing::FakeLine::refuse_queue_sizes,
        &testing::FakeLine::refuse_break}) {
    testing::FakeLine& fake = devices.Line(6);
    fake = testing::FakeLine{};
    fake.*refusal = true;
    EXPECT_EQ(ComOpen(6, 9600, 'n', 8, 1), 0);
    EXPECT_TRUE(fake.opened);
    EXPECT_TRUE(fake.closed);
    EXPECT_EQ(PortDevice(6), nullptr);
  }
}

TEST(PortTableTest, OpenSetsTheLineUpAndARefusedTimeOutIsNoFailure) {
  FakeDevices devices;
  testing::FakeLine& fake = devices.Line(8);
  fake.refuse_timeouts = true;
  ASSERT_EQ(ComOpen(8, 9600, 'n', 8, 1), 1);
  EXPECT_EQ(fake.settings, (LineSettings{9600, Parity::kNone, 8, StopBits::kOne}));
  EXPECT_TRUE(fake.dtr);
  EXPECT_TRUE(fake.rts);
  EXPECT_EQ(fake.purges, 1);
  EXPECT_EQ(ComSetTimeouts(8, 0), 0);
  EXPECT_NE(ComPurge(8), 0);
  EXPECT_NE(ComClose(8), 0);
  EXPECT_TRUE(fake.closed);
}

TEST(PortTableTest, TimeOutRecords) {
  constexpr uint32_t kAtOnce = Timeouts::kReadReturnsAtOnce;
  EXPECT_EQ(TimeoutsFor(1), (Timeouts{kAtOnce, 0, 0, 0, 0}));
  EXPECT_EQ(TimeoutsFor(0), (Timeouts{0, 0, 0, 0, 0}));
  EXPECT_EQ(TimeoutsFor(5), (Timeouts{5, 5, 500, 0, 0}));
  EXPECT_EQ(TimeoutsFor(0x7FFFFFFF), (Timeouts{0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 0, 0}));
  EXPECT_EQ(TimeoutsFor(-5), std::nullopt);
}

TEST(PortTableTest, SetTimeoutOnAnOpenPortAndRefusalsOfBadValues) {
  PtyPort line(9);
  EXPECT_EQ(ComSetTimeouts(9, 0), 0);
  ASSERT_EQ(ComOpen(9, 9600, 'n', 8, 1), 1);
  EXPECT_NE(ComSetTimeouts(9, 0), 0);
  EXPECT_NE(ComSetTimeouts(9, 1), 0);
  EXPECT_NE(ComSetTimeouts(9, 0x7FFFFFFF), 0);
  EXPECT_EQ(ComSetTimeouts(9, -1), 0);
  EXPECT_NE(ComPurge(9), 0);
  ComClose(9);
}

// A close gives the descriptor's number free for the next open, here of another port. Writes
// that were under way on the closed port must end there and never reach the new one.
TEST(PortTableTest, WritesRacingACloseNeverReachThePortOpenedNext) {
  PtyPort written(1);
  PtyPort other(2);
  std::filesystem::create_symlink(written.SlavePath(), other.PortDir() + "/COM1");
  std::atomic<bool> stop = false;
  auto writer = [&stop] {
    while (!stop) {
      ComPutText(1, "wx");
      ComPutByte(1, 'y');
    }
  };
  std::thread first(writer);
  std::thread second(writer);
  std::thread keyboard([&] {
    while (!stop) {
      written.ReceiveAll(std::chrono::milliseconds(1));
    }
  });
  int opened = 0;
  for (int round = 0; round < 3000; ++round) {
    opened += ComOpen(1, 9600, 'n', 8, 1);
    ComClose(1);
    opened += ComOpen(2, 9600, 'n', 8, 1);
    ComClose(2);
  }
  stop = true;
  first.join();
  second.join();
  keyboard.join();
  EXPECT_EQ(opened, 6000);
  EXPECT_EQ(other.SentUntilNow(), "");
}

}  // namespace
}  // namespace corvanta
