/*
 * Tests a termios serial device opened on the slave side of a pseudo-terminal whose master the
 * test drives. The fixture opens the device and sets 9600 baud, no parity, 8 data bits and one
 * stop bit before each test. Most tests then pick time-outs with TimeoutsFor and time reads or
 * writes against bounds. The standalone wait test builds a fresh line for each case and runs it
 * through both WaitForInput and WaitForInputOnAny.
 */
#include "corvanta/src/termios_serial_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "corvanta/src/port_table.h"
#include "testing/pty_port.h"

namespace corvanta {
namespace {

using quorvant::testing::PtyPort;
using std::chrono::milliseconds;

using Clock = std::chrono::steady_clock;

class TermiosSerialDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null device ends SetUp here, so no test body dereferences it.
    device_ = OpenTermiosDevicePath(line_.SlavePath());
    ASSERT_NE(device_, nullptr);
    ASSERT_TRUE(device_->SetState(LineSettings{9600, Parity::kNone, 8, StopBits::kOne}));
  }

  // How long a read of one byte took, and what it gave.
  std::pair<milliseconds, std::optional<size_t>> TimedRead() {
    uint8_t byte = 0;
    auto start = Clock::now();
    // An empty optional marks a failed read (see the hang-up test), while 0 means no byte came
    // within the time-outs.
    std::optional<size_t> got = device_->Read(&byte, 1);
    return {std::chrono::duration_cast<milliseconds>(Clock::now() - start), got};
  }

  PtyPort line_;
  std::unique_ptr<SerialDevice> device_;
};

TEST_F(TermiosSerialDeviceTest, ReadsReturnAtOnceWithTheOpenTimeOuts) {
  ASSERT_TRUE(device_->SetTimeouts(*TimeoutsFor(1)));
  auto [took, got] = TimedRead();
  EXPECT_EQ(got, 0u);
  EXPECT_LT(took, milliseconds(100));

  line_.Send("xyz");
  uint8_t bytes[8];
  // ClearError is expected to report how many bytes wait on the line, here the three just sent;
  // the wait test reads its value the same way.
  EXPECT_EQ(device_->ClearError(), 3u);
  EXPECT_EQ(device_->Read(bytes, sizeof bytes), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "xyz");
}

TEST_F(TermiosSerialDeviceTest, WithTimeOutZeroAReadWaitsForItsByte) {
  ASSERT_TRUE(device_->SetTimeouts(*TimeoutsFor(0)));
  // The time until the byte comes is what the read must wait out: only a pause makes it.
  std::thread keyboard([this] {
    std::this_thread::sleep_for(milliseconds(300));
    line_.Send("k", false);
  });
  uint8_t byte = 0;
  auto start = Clock::now();
  EXPECT_EQ(device_->Read(&byte, 1), 1u);
  // The start is taken after the sender thread exists, so the byte comes slightly under 300 ms
  // later; 250 leaves room for that gap.
  EXPECT_GE(Clock::now() - start, milliseconds(250));
  EXPECT_EQ(byte, 'k');
  keyboard.join();
}

TEST_F(TermiosSerialDeviceTest, WithTimeOutFiveAReadGivesUpAfterFiveHundredAndFiveMs) {
  ASSERT_TRUE(device_->SetTimeouts(*TimeoutsFor(5)));
  auto [took, got] = TimedRead();
  EXPECT_EQ(got, 0u);
  EXPECT_GE(took, milliseconds(505));
  // Only a read that never gives up breaks this upper bound.
  EXPECT_LT(took, milliseconds(5000));
}

TEST_F(TermiosSerialDeviceTest, AReadTakesTheBytesReadAheadFirst) {
  ASSERT_TRUE(device_->SetTimeouts(*TimeoutsFor(5)));
  line_.Send("xyz");
  uint8_t bytes[2] = {};
  // ReadWaiting takes 'x' and leaves "yz". The next Read must return them without waiting out the
  // 505 ms time-out, hence the 400 ms bound.
  EXPECT_EQ(device_->ReadWaiting(bytes, 1), 1u);
  EXPECT_EQ(bytes[0], 'x');
  auto start = Clock::now();
  EXPECT_EQ(device_->Read(bytes, 2), 2u);
  EXPECT_LT(Clock::now() - start, milliseconds(400));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 2), "yz");
}

TEST_F(TermiosSerialDeviceTest, SettingsTheLineCannotHaveAreRefused) {
  // Every value here lies outside 5 to 8 data bits.
  for (uint8_t data_bits : {0, 4, 9, 255}) {
    EXPECT_FALSE(device_->SetState(LineSettings{9600, Parity::kNone, data_bits, StopBits::kOne}))
        << int{data_bits};
  }
  EXPECT_FALSE(device_->SetState(LineSettings{12345, Parity::kNone, 8, StopBits::kOne}));
  // One and a half stop bits are refused with 8 data bits but accepted with 5.
  EXPECT_FALSE(device_->SetState(LineSettings{9600, Parity::kNone, 8, StopBits::kOneAndHalf}));
  EXPECT_TRUE(device_->SetState(LineSettings{9600, Parity::kNone, 5, StopBits::kOneAndHalf}));
}

TEST_F(TermiosSerialDeviceTest, AWriteTheLineDoesNotTakeGivesUpAfterAFewSeconds) {
  // After Clog the line takes no more bytes. The 19-byte frame, zero after its first two bytes,
  // must fail after between 2 and 4 seconds.
  line_.Clog();
  const uint8_t frame[19] = {0x02, 0x01};
  auto start = Clock::now();
  EXPECT_FALSE(device_->Write(frame, sizeof frame));
  EXPECT_GE(Clock::now() - start, milliseconds(2000));
  EXPECT_LT(Clock::now() - start, milliseconds(4000));
}

// Both waits end with the first byte, and otherwise only when their time-out has passed: a line
// that hung up reports input it does not have, and a caller looping on the wait must not spin.
TEST(TermiosWaitForInputTest, AWaitEndsWithABytesArrivalOrItsTimeOut) {
  // kByteWaits sends before the wait, kByteComes sends 100 ms into it, kQuiet sends nothing and
  // kHungUp hangs the line up first.
  enum class Line { kByteWaits, kByteComes, kQuiet, kHungUp };
  const struct {
    const char* name;
    Line line;
    milliseconds timeout;
    bool input;
    milliseconds at_least;
  } kCases[] = {
      {"a byte waits", Line::kByteWaits, milliseconds(0), true, milliseconds(0)},
      {"a byte comes", Line::kByteComes, milliseconds(3000), true, milliseconds(0)},
      {"a quiet look", Line::kQuiet, milliseconds(0), false, milliseconds(0)},
      {"a quiet line", Line::kQuiet, milliseconds(300), false, milliseconds(300)},
      {"a hung-up line", Line::kHungUp, milliseconds(300), false, milliseconds(300)},
  };
  for (const auto& c : kCases) {
    for (bool on_any : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (on_any ? ", waiting on any" : ""));
      PtyPort line;
      std::unique_ptr<SerialDevice> device = OpenTermiosDevicePath(line.SlavePath());
      ASSERT_NE(device, nullptr);
      ASSERT_TRUE(device->SetState(LineSettings{9600, Parity::kNone, 8, StopBits::kOne}));
      std::thread sender;
      if (c.line == Line::kByteWaits) {
        line.Send("x");
      } else if (c.line == Line::kByteComes) {
        // Nothing shows when the wait has begun; the byte comes after a pause it most likely
        // has, and one that comes before still ends the wait.
        sender = std::thread([&line] {
          std::this_thread::sleep_for(milliseconds(100));
          line.Send("x", false);
        });
      } else if (c.line == Line::kHungUp) {
        line.HangUp();
      }
      SerialDevice* devices[] = {device.get()};
      auto start = Clock::now();
      bool input = false;
      // The result of WaitForInputOnAny goes unchecked; whether input came is judged by the count
      // ClearError reports afterwards.
      if (on_any) {
        WaitForInputOnAny(devices, c.timeout);
        input = device->ClearError().value_or(0) > 0;
      } else {
        input = device->WaitForInput(c.timeout);
      }
      milliseconds took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
      if (sender.joinable()) {
        sender.join();
      }
      EXPECT_EQ(input, c.input);
      EXPECT_GE(took, c.at_least);
      // Input cases get 1500 ms of slack for the sender's pause. In "a byte comes", a wait that
      // missed the byte would run its full 3000 ms and fail here.
      EXPECT_LT(took, c.at_least + milliseconds(c.input ? 1500 : 1000));
    }
  }
}

TEST_F(TermiosSerialDeviceTest, TheLineHangingUpFailsTheReadAndIsKept) {
  ASSERT_TRUE(device_->SetTimeouts(*TimeoutsFor(0)));
  line_.HangUp();
  uint8_t byte = 0;
  // A hang-up gives nullopt rather than 0, and HungUp keeps reporting it after the read.
  EXPECT_EQ(device_->Read(&byte, 1), std::nullopt);
  EXPECT_TRUE(device_->HungUp());
}

}  // namespace
}  // namespace corvanta
