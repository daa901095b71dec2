#include "corvanta/tests/fake_serial_device.h"

#include <array>
#include <thread>

#include "corvanta/src/port_table.h"

namespace corvanta::testing {

namespace {

// The lines of the fake devices; a test process runs one test at a time.
std::array<std::shared_ptr<FakeLine>, kLastPort + 1> fake_lines;
int fake_open_calls = 0;

class FakeSerialDevice final : public SerialDevice {
 public:
  explicit FakeSerialDevice(std::shared_ptr<FakeLine> line) : line_(std::move(line)) {}
  ~FakeSerialDevice() override { Close(); }

  bool SetState(const LineSettings& settings) override {
    if (line_->refuse_state) {
      return false;
    }
    line_->settings = settings;
    line_->dtr = true;
    line_->rts = true;
    return true;
  }
  bool SetQueueSizes(uint32_t, uint32_t) override { return !line_->refuse_queue_sizes; }
  bool SetTimeouts(const Timeouts&) override { return !line_->refuse_timeouts; }
  bool Purge(uint32_t) override {
    ++line_->purges;
    return true;
  }
  bool ClearBreak() override { return !line_->refuse_break; }
  std::optional<uint32_t> ClearError() override { return 0; }
  void ClearLineError() override {}
  // Nothing ever arrives on a fake line.
  bool WaitForInput(std::chrono::milliseconds timeout) override {
    std::this_thread::sleep_for(timeout);
    return false;
  }
  std::optional<size_t> Read(uint8_t*, size_t) override { return 0; }
  std::optional<size_t> ReadWaiting(uint8_t*, size_t) override { return 0; }
  bool Write(const uint8_t* buffer, size_t size) override {
    if (line_->output_stopped) {
      return false;
    }
    line_->written.append(reinterpret_cast<const char*>(buffer), size);
    return true;
  }
  bool TransmitPriority(uint8_t ch) override {
    line_->priority.push_back(static_cast<char>(ch));
    return true;
  }
  bool Escape(EscapeFunction function) override {
    line_->escapes.push_back(function);
    switch (function) {
      case EscapeFunction::kSetXoff:
        line_->output_stopped = true;
        break;
      case EscapeFunction::kSetXon:
        line_->output_stopped = false;
        break;
      case EscapeFunction::kSetRts:
      case EscapeFunction::kClearRts:
        line_->rts = function == EscapeFunction::kSetRts;
        break;
      case EscapeFunction::kSetDtr:
      case EscapeFunction::kClearDtr:
        line_->dtr = function == EscapeFunction::kSetDtr;
        break;
    }
    return true;
  }
  std::optional<uint32_t> ModemStatus() override { return line_->modem_status; }
  bool HungUp() const override { return false; }
  bool SetEventMask(uint32_t) override { return true; }
  bool Close() override {
    bool was_open = !line_->closed;
    line_->closed = true;
    return was_open;
  }

 private:
  std::shared_ptr<FakeLine> line_;
};

std::unique_ptr<SerialDevice> OpenFakeDevice(int16_t port) {
  ++fake_open_calls;
  std::shared_ptr<FakeLine>& line = fake_lines[port];
  if (line == nullptr || line->refuse_open) {
    return nullptr;
  }
  line->opened = true;
  line->closed = false;
  return std::make_unique<FakeSerialDevice>(line);
}

}  // namespace

FakeDevices::FakeDevices() : previous_(SetDeviceOpener(&OpenFakeDevice)) {
  fake_open_calls = 0;
}

FakeDevices::~FakeDevices() {
  for (int16_t port = kFirstPort; port <= kLastPort; ++port) {
    ComClose(port);
  }
  fake_lines.fill(nullptr);
  SetDeviceOpener(previous_);
}

FakeLine& FakeDevices::Line(int16_t port) {
  if (fake_lines[port] == nullptr) {
    fake_lines[port] = std::make_shared<FakeLine>();
  }
  return *fake_lines[port];
}

int FakeDevices::OpenCalls() const {
  return fake_open_calls;
}

}  // namespace corvanta::testing
