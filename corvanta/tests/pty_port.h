// A pseudo-terminal standing in for a serial device: its slave is linked as COMn in a temporary
// port folder, which CORVANTA_PORT_DIR names while the object lives; the test talks through the
// master as the keyboard would.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/testing/scoped_environment.h"
#include "platform/testing/scratch_folder.h"

namespace corvanta::testing {

class PtyPort {
 public:
  explicit PtyPort(int16_t port = 1);
  ~PtyPort();
  PtyPort(const PtyPort&) = delete;
  PtyPort& operator=(const PtyPort&) = delete;

  const std::string& port_dir() const { return port_dir_; }
  const std::string& slave_path() const { return slave_path_; }
  // A descriptor of the slave that the test keeps open (in raw mode), for looking at its settings.
  int slave() const { return slave_; }

  // Links this pseudo-terminal as COMn too.
  void Link(int16_t port) const;

  // Puts bytes on the line towards the port and, unless told not to, waits until they are in the
  // port's input queue.
  void Send(std::string_view bytes, bool until_queued = true) const;

  // The bytes that arrive from the port until count have come or the wait is over.
  std::string Receive(size_t count,
                      std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) const;

  // Closes the keyboard's end of the line, as when a cable is pulled.
  void HangUp();

  // Everything that arrives from the port until the line stays quiet for quiet.
  std::string ReceiveAll(std::chrono::milliseconds quiet = std::chrono::milliseconds(100)) const;

 private:
  platform::testing::ScratchFolder folder_;
  std::string port_dir_ = folder_.path();
  platform::testing::ScopedEnvironment port_dir_variable_{"CORVANTA_PORT_DIR", port_dir_.c_str()};
  std::string slave_path_;
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace corvanta::testing
