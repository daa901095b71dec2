// A serial device that keeps its lines in memory, for what a pseudo-terminal cannot show (DTR,
// RTS, CTS, DSR, carrier detect, XON/XOFF) and for devices that refuse a step of the open. It is
// put behind the port table through SetDeviceOpener; the test keeps a FakeLine to look at and
// change what the port's device sees.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvanta/src/serial_device.h"

namespace corvanta::testing {

// The state of one fake device, shared between the test and the device.
struct FakeLine {
  bool opened = false;
  bool closed = false;
  std::optional<LineSettings> settings;
  bool dtr = false;
  bool rts = false;
  bool output_stopped = false;
  uint32_t modem_status = 0;
  std::vector<EscapeFunction> escapes;
  std::string written;
  std::string priority;
  int purges = 0;

  bool refuse_open = false;
  bool refuse_state = false;
  bool refuse_queue_sizes = false;
  bool refuse_timeouts = false;
  bool refuse_break = false;
};

// Makes the port table open fake devices for the ports in lines (index = port number) while the
// object lives; other ports have no device. Restores the previous opener afterwards.
class FakeDevices {
 public:
  FakeDevices();
  ~FakeDevices();
  FakeDevices(const FakeDevices&) = delete;
  FakeDevices& operator=(const FakeDevices&) = delete;

  FakeLine& Line(int16_t port);
  // How often the table asked for a device.
  int OpenCalls() const;

 private:
  DeviceOpener previous_;
};

}  // namespace corvanta::testing
